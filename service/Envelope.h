// The signed and enciphered envelope every service request travels in. The envelope is compact
// JSON of "data", "sign" and "type", where sign is the lowercase MD5 of the type immediately
// followed by the data text; it is enciphered with single DES in CBC mode and sent as hexadecimal.
#pragma once

#include <map>
#include <string>

// Why a field-form request has nothing to send.
extern const char kEmptyDataText[];  // "数据为空"

// Compact JSON texts: no spaces or line breaks, members in ascending byte order of their names,
// every character below U+0020 or above U+007F escaped as \u with lowercase digits.
std::string FieldEnvelopeText(const std::string& type,
                              const std::map<std::string, std::string>& fields);
std::string TextEnvelopeText(const std::string& type, const std::string& data);

// The envelopes enciphered with the build's passphrase, as hexadecimal text. A field-form request
// without a type or without fields fails: false, nothing built.
[[nodiscard]] bool BuildFieldEnvelope(const std::string& type,
                                      const std::map<std::string, std::string>& fields,
                                      std::string& cipherHex);
std::string BuildTextEnvelope(const std::string& type, const std::string& data);

// Single DES in CBC mode; key and initialisation vector are both the first 8 characters of the
// lowercase MD5 hex digest of `key`. PKCS #5 padding, a whole block when the text is aligned.
std::string DesEncryptHex(const std::string& key, const std::string& plain);

// The form body that carries an envelope.
std::string RequestBody(const std::string& cipherHex);
