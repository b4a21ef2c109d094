/*
 * Places fields or a text under "data" and signs the type together with the data's text. The
 * envelope is then written as compact JSON, enciphered with the build's passphrase and
 * hex-encoded. The field form signs the compact JSON of its object, while the text form signs its
 * raw text.
 */
#include "service/Envelope.h"

#include <json/json.h>
#include <mbedtls/des.h>

#include <cstring>

#include "ServiceConfig.h"
#include "platform/TextHelpers.h"

const char kEmptyDataText[] = "数据为空";

namespace {

std::string CompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";  // no spaces, no line breaks, no final line feed
  builder["commentStyle"] = "None";
  builder["emitUTF8"] = false;  // the program's texts are not UTF-8: escape what is not ASCII
  return Json::writeString(builder, value);
}

std::string SignedEnvelopeText(const std::string& type, const Json::Value& data,
                               const std::string& signedData) {
  Json::Value envelope(Json::objectValue);
  envelope["type"] = type;
  envelope["data"] = data;
  // There is no separator: type "A" with data text "{}" signs the MD5 of "A{}".
  envelope["sign"] = Md5Hex(type + signedData);
  return CompactJson(envelope);
}

}  // namespace

std::string FieldEnvelopeText(const std::string& type,
                              const std::map<std::string, std::string>& fields) {
  Json::Value data(Json::objectValue);
  // std::map yields the fields in ascending key order, the same order the JSON object keeps, so
  // the signed text and the envelope's data list their members alike.
  for (const auto& field : fields) data[field.first] = field.second;
  return SignedEnvelopeText(type, data, CompactJson(data));
}

std::string TextEnvelopeText(const std::string& type, const std::string& data) {
  return SignedEnvelopeText(type, Json::Value(data), data);
}

bool BuildFieldEnvelope(const std::string& type, const std::map<std::string, std::string>& fields,
                        std::string& cipherHex) {
  if (type.empty() || fields.empty()) return false;
  cipherHex = DesEncryptHex(g_strCipherPass, FieldEnvelopeText(type, fields));
  return true;
}

std::string BuildTextEnvelope(const std::string& type, const std::string& data) {
  return DesEncryptHex(g_strCipherPass, TextEnvelopeText(type, data));
}

std::string DesEncryptHex(const std::string& key, const std::string& plain) {
  // The key is derived on every call and lives only on this stack frame.
  const std::string digest = Md5Hex(key);
  if (digest.size() < MBEDTLS_DES_KEY_SIZE) return std::string();
  unsigned char keyBytes[MBEDTLS_DES_KEY_SIZE], iv[8];
  std::memcpy(keyBytes, digest.data(), sizeof keyBytes);
  std::memcpy(iv, keyBytes, sizeof iv);

  // Padding is 1 to 8 bytes, each holding the count: a 13-byte text gets three 3s (16 bytes in
  // all), and a 16-byte text gets a full block of eight 8s (24 bytes).
  const size_t padding = 8 - plain.size() % 8;
  std::string padded = plain + std::string(padding, static_cast<char>(padding));
  std::string cipher(padded.size(), '\0');

  mbedtls_des_context des;
  mbedtls_des_init(&des);
  mbedtls_des_setkey_enc(&des, keyBytes);
  // The library advances iv in place as it chains the blocks, which is why iv is a copy separate
  // from keyBytes.
  mbedtls_des_crypt_cbc(&des, MBEDTLS_DES_ENCRYPT, padded.size(), iv,
                        reinterpret_cast<const unsigned char*>(padded.data()),
                        reinterpret_cast<unsigned char*>(&cipher[0]));
  mbedtls_des_free(&des);
  // Each byte becomes two hex characters, so 16 cipher bytes give 32 characters.
  return HexEncode(cipher.data(), cipher.size());
}

std::string RequestBody(const std::string& cipherHex) { return "s=" + cipherHex; }
