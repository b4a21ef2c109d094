/*
 * Verifies an Authenticode-signed Windows program against one pinned certificate, without the
 * system's trust store. ReadPeLayout finds the checksum, the signature's directory entry and the
 * signature table, and ReadSignedData walks the PKCS#7 block with the Take helpers. Each Take
 * reads one DER element and returns pointers into the caller's bytes, so the file and certificate
 * buffers must outlive every Der. CheckInstallerSignature then links file, digest and key: the
 * file's hash must match the digest in the indirect data, the signed attributes must hold that
 * indirect data's hash, and the certificate's key must verify the signature over those attributes.
 */
#include "service/InstallerSignature.h"

#include <mbedtls/asn1.h>
#include <mbedtls/md.h>
#include <mbedtls/pk.h>

#include <cstdint>
#include <cstring>


namespace {

// One DER element: its tag and length and where its content lies.
struct Der {
  // A Der is three pointers into bytes it does not own: start to end spans the whole encoding, and
  // content to end spans the value alone.
  const unsigned char* start = nullptr;  // the tag byte
  const unsigned char* content = nullptr;
  const unsigned char* end = nullptr;    // past the content
  std::size_t Size() const { return static_cast<std::size_t>(end - start); }
  std::size_t ContentSize() const { return static_cast<std::size_t>(end - content); }
  // Equal only when the whole encodings match, tag and length included, so two issuers are
  // compared byte for byte as DER.
  bool SameBytes(const Der& other) const {
    return Size() == other.Size() && std::memcmp(start, other.start, Size()) == 0;
  }
};

// Reads the element with `tag` at `*p`, not past `end`, and moves `*p` past it.
bool Take(const unsigned char** p, const unsigned char* end, int tag, Der& out) {
  // The cast only satisfies the mbedtls parameter type; the parser advances q and does not write
  // through it.
  unsigned char* q = const_cast<unsigned char*>(*p);
  std::size_t length = 0;
  // Fails when the byte at *p is not `tag` or the stated length runs past `end`, so a Der built
  // here never reaches beyond its parent.
  if (mbedtls_asn1_get_tag(&q, end, &length, tag) != 0) return false;
  // start is taken before the tag is read, so Size() counts the tag and length bytes too.
  out.start = *p;
  out.content = q;
  out.end = q + length;
  *p = out.end;
  return true;
}

bool TakeSequence(const unsigned char** p, const unsigned char* end, Der& out) {
  return Take(p, end, MBEDTLS_ASN1_CONSTRUCTED | MBEDTLS_ASN1_SEQUENCE, out);
}

// Compares one byte only, which suffices for the single-byte tags used here; nothing at or past
// end is read.
bool Peek(const unsigned char* p, const unsigned char* end, int tag) { return p < end && *p == tag; }

// The DER content of an object identifier, as written in the standards' dotted form.
bool IsOid(const Der& oid, const char* der, std::size_t size) {
  return oid.ContentSize() == size && std::memcmp(oid.content, der, size) == 0;
}
// The minus one drops the terminating zero that the string literal adds after the listed bytes.
#define IS_OID(oid, known) IsOid(oid, known, sizeof(known) - 1)

const char kOidSignedData[] = "\x2A\x86\x48\x86\xF7\x0D\x01\x07\x02";           // 1.2.840.113549.1.7.2
const char kOidIndirectData[] = "\x2B\x06\x01\x04\x01\x82\x37\x02\x01\x04";     // 1.3.6.1.4.1.311.2.1.4
const char kOidSha256[] = "\x60\x86\x48\x01\x65\x03\x04\x02\x01";                // 2.16.840.1.101.3.4.2.1
const char kOidContentType[] = "\x2A\x86\x48\x86\xF7\x0D\x01\x09\x03";          // 1.2.840.113549.1.9.3
const char kOidMessageDigest[] = "\x2A\x86\x48\x86\xF7\x0D\x01\x09\x04";        // 1.2.840.113549.1.9.4

constexpr int kOidTag = MBEDTLS_ASN1_OID;
constexpr int kOctetTag = MBEDTLS_ASN1_OCTET_STRING;
constexpr int kIntegerTag = MBEDTLS_ASN1_INTEGER;
constexpr int kSetTag = MBEDTLS_ASN1_CONSTRUCTED | MBEDTLS_ASN1_SET;
constexpr int kContext0 = MBEDTLS_ASN1_CONSTRUCTED | MBEDTLS_ASN1_CONTEXT_SPECIFIC | 0;
constexpr int kContext1 = MBEDTLS_ASN1_CONSTRUCTED | MBEDTLS_ASN1_CONTEXT_SPECIFIC | 1;
constexpr std::size_t kSha256Size = 32;

// An AlgorithmIdentifier naming SHA-256 (with or without its NULL parameters).
bool TakeSha256Algorithm(const unsigned char** p, const unsigned char* end) {
  Der alg, oid;
  if (!TakeSequence(p, end, alg)) return false;
  const unsigned char* q = alg.content;
  // Only the algorithm's first element is checked; whatever follows the OID in the sequence, such
  // as NULL parameters, is passed over.
  return Take(&q, alg.end, kOidTag, oid) && IS_OID(oid, kOidSha256);
}

uint32_t Le32(const unsigned char* p) {
  // The top byte is cast before shifting, so a value of 0x80 or more does not shift into the sign
  // bit of an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Where the parts of a Windows program that its signature leaves out lie.
struct PeLayout {
  std::size_t checksum = 0;     // the 4-byte header checksum
  std::size_t securityEntry = 0;  // the 8-byte directory entry that locates the signature
  std::size_t table = 0;        // the signature table: offset and size
  std::size_t tableSize = 0;
};

InstallerCheck ReadPeLayout(const unsigned char* file, std::size_t size, PeLayout& pe) {
  // 0x40 bytes cover the DOS header up to and including the four-byte offset of the PE header at
  // 0x3C.
  if (size < 0x40 || file[0] != 'M' || file[1] != 'Z') return InstallerCheck::kNotAProgram;
  const std::size_t header = Le32(file + 0x3C);
  // Writing the bound as size - header < 24 avoids the overflow that header + 24 could cause; the
  // 24 bytes are the signature and file header, whose 16-bit field at 20 gives the optional
  // header's size.
  if (header > size || size - header < 24 || std::memcmp(file + header, "PE\0\0", 4) != 0)
    return InstallerCheck::kNotAProgram;
  const std::size_t optional = header + 24;
  const std::size_t optionalSize = Le16(file + header + 20);
  // At least two bytes, for the magic read next, and the whole optional header must lie inside the
  // file.
  if (optionalSize > size - optional || optionalSize < 2) return InstallerCheck::kNotAProgram;
  const uint16_t magic = Le16(file + optional);
  std::size_t directories;
  std::size_t countField;
  // The data directories lie at different offsets in 32-bit (0x10B) and 64-bit (0x20B) headers,
  // each immediately preceded by their count.
  if (magic == 0x10B) {
    countField = 92, directories = 96;
  } else if (magic == 0x20B) {
    countField = 108, directories = 112;
  } else {
    return InstallerCheck::kNotAProgram;
  }
  constexpr std::size_t kSecurityIndex = 4;
  // Example for 0x10B: the security entry spans bytes 128 to 136 of the optional header, so that
  // header must be at least 136 bytes long and list at least five directories.
  const std::size_t entryEnd = directories + (kSecurityIndex + 1) * 8;
  if (optionalSize < entryEnd || Le32(file + optional + countField) <= kSecurityIndex)
    return InstallerCheck::kNotAProgram;
  // The checksum lies at offset 64 in both header forms.
  pe.checksum = optional + 64;
  pe.securityEntry = optional + directories + kSecurityIndex * 8;
  pe.table = Le32(file + pe.securityEntry);
  pe.tableSize = Le32(file + pe.securityEntry + 4);
  // Only an all-zero entry means no signature; a zero offset with a nonzero size, or the reverse,
  // is reported as malformed, either here or by the table checks in CheckInstallerSignature.
  if (pe.table == 0 && pe.tableSize == 0) return InstallerCheck::kUnsigned;
  // The table must follow the headers and end the file: nothing may hide after it unsigned.
  if (pe.table < optional + entryEnd || pe.table > size || pe.tableSize != size - pe.table)
    return InstallerCheck::kMalformed;
  // Accepted here only means the layout is readable; the signature has not been read yet.
  return InstallerCheck::kAccepted;
}

// The Authenticode digest: the whole file but the checksum, the directory entry of the
// signature and the signature table itself.
bool HashPe(const unsigned char* file, const PeLayout& pe, unsigned char out[kSha256Size]) {
  // Three ranges are hashed: up to the checksum, from past it to the security entry, and from past
  // that entry to the table. The subtractions cannot underflow, because ReadPeLayout placed the
  // checksum before the entry and the table at or after the entry's end.
  mbedtls_md_context_t md;
  mbedtls_md_init(&md);
  const bool ok = mbedtls_md_setup(&md, mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), 0) == 0 &&
                  mbedtls_md_starts(&md) == 0 &&
                  mbedtls_md_update(&md, file, pe.checksum) == 0 &&
                  mbedtls_md_update(&md, file + pe.checksum + 4, pe.securityEntry - pe.checksum - 4) == 0 &&
                  mbedtls_md_update(&md, file + pe.securityEntry + 8, pe.table - pe.securityEntry - 8) == 0 &&
                  mbedtls_md_finish(&md, out) == 0;
  // Freed on every path, whether or not setup succeeded, which the preceding init allows.
  mbedtls_md_free(&md);
  return ok;
}

bool Sha256(const unsigned char* data, std::size_t size, unsigned char out[kSha256Size]) {
  return mbedtls_md(mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), data, size, out) == 0;
}

// What the built-in certificate gives the check: who issued it, its serial number and its key.
struct Signer {
  Der issuer;
  Der serial;
  Der publicKey;
};

// Walks the TBSCertificate fields in their X.509 order: an optional [0] version, the serial, the
// signature algorithm, the issuer, the validity, the subject and the public key info. Only the
// serial, issuer and key are kept.
bool ReadCertificate(const unsigned char* cert, std::size_t size, Signer& signer) {
  const unsigned char* p = cert;
  Der certificate, tbs, unused;
  if (!TakeSequence(&p, cert + size, certificate)) return false;
  p = certificate.content;
  if (!TakeSequence(&p, certificate.end, tbs)) return false;
  p = tbs.content;
  // The version is skipped only when its tag is present; a present version that cannot be read
  // fails.
  if (Peek(p, tbs.end, kContext0) && !Take(&p, tbs.end, kContext0, unused)) return false;
  return Take(&p, tbs.end, kIntegerTag, signer.serial) && TakeSequence(&p, tbs.end, unused) &&
         TakeSequence(&p, tbs.end, signer.issuer) && TakeSequence(&p, tbs.end, unused) &&
         TakeSequence(&p, tbs.end, unused) && TakeSequence(&p, tbs.end, signer.publicKey);
}

// The parts of the signature block the check uses.
struct SignedParts {
  Der indirectData;      // SpcIndirectDataContent: what the signer signed about the file
  Der fileDigest;        // the file's digest inside it
  Der attributes;        // the signed attributes, [0] IMPLICIT
  Der issuer, serial;    // who signed
  Der signature;
};

// The encapsulated content's type must be indirect data, and its [0] wrapper holds the
// SpcIndirectDataContent. The first element of that content is skipped, and the second must be a
// DigestInfo of SHA-256 followed by the file's digest.
bool ReadIndirectData(const unsigned char** p, const unsigned char* end, SignedParts& parts) {
  Der content, oid, wrapper, data, digestInfo;
  if (!TakeSequence(p, end, content)) return false;
  const unsigned char* q = content.content;
  if (!Take(&q, content.end, kOidTag, oid) || !IS_OID(oid, kOidIndirectData) ||
      !Take(&q, content.end, kContext0, wrapper))
    return false;
  q = wrapper.content;
  if (!TakeSequence(&q, wrapper.end, parts.indirectData)) return false;
  q = parts.indirectData.content;
  if (!TakeSequence(&q, parts.indirectData.end, data) || !TakeSequence(&q, parts.indirectData.end, digestInfo))
    return false;
  q = digestInfo.content;
  return TakeSha256Algorithm(&q, digestInfo.end) && Take(&q, digestInfo.end, kOctetTag, parts.fileDigest);
}

bool ReadSignerInfo(const unsigned char** p, const unsigned char* end, SignedParts& parts) {
  Der infos, info, version, who, algorithm;
  if (!Take(p, end, kSetTag, infos)) return false;
  const unsigned char* q = infos.content;
  if (!TakeSequence(&q, infos.end, info) || q != infos.end) return false;  // exactly one signer
  q = info.content;
  // The version is read but not compared. The signer identifier must be an issuer and serial
  // number, so a signer named by key identifier fails here.
  if (!Take(&q, info.end, kIntegerTag, version) || !TakeSequence(&q, info.end, who)) return false;
  const unsigned char* w = who.content;
  if (!TakeSequence(&w, who.end, parts.issuer) || !Take(&w, who.end, kIntegerTag, parts.serial)) return false;
  // Signed attributes are required here, since only they tie the signature to the indirect data;
  // anything after the signature, such as unsigned attributes, is not read.
  return TakeSha256Algorithm(&q, info.end) && Take(&q, info.end, kContext0, parts.attributes) &&
         TakeSequence(&q, info.end, algorithm) && Take(&q, info.end, kOctetTag, parts.signature);
}

bool ReadSignedData(const unsigned char* block, std::size_t size, SignedParts& parts) {
  const unsigned char* p = block;
  Der contentInfo, oid, explicitData, signedData, version, algorithms, skipped;
  // Every read is bounded by block + size, and any padding after the ContentInfo is never read.
  if (!TakeSequence(&p, block + size, contentInfo)) return false;
  p = contentInfo.content;
  if (!Take(&p, contentInfo.end, kOidTag, oid) || !IS_OID(oid, kOidSignedData) ||
      !Take(&p, contentInfo.end, kContext0, explicitData))
    return false;
  p = explicitData.content;
  if (!TakeSequence(&p, explicitData.end, signedData)) return false;
  p = signedData.content;
  const unsigned char* end = signedData.end;
  // The digest algorithms set is taken whole and not examined; the algorithm that counts is the
  // signer's, which is checked as SHA-256.
  if (!Take(&p, end, kIntegerTag, version) || !Take(&p, end, kSetTag, algorithms) ||
      !ReadIndirectData(&p, end, parts))
    return false;
  // The certificates and revocation lists the block carries are not needed: the signer must be
  // the built-in certificate, whose key checks the signature.
  if (Peek(p, end, kContext0) && !Take(&p, end, kContext0, skipped)) return false;
  if (Peek(p, end, kContext1) && !Take(&p, end, kContext1, skipped)) return false;
  // Read in SignedData order, so the signer infos must come right after the optional certificates
  // and revocation lists.
  return ReadSignerInfo(&p, end, parts);
}

// The signed attributes must name the signed content as indirect data and hold its digest, each
// once.
bool AttributesVouchFor(const SignedParts& parts) {
  unsigned char digest[kSha256Size];
  // The digest covers the SpcIndirectDataContent's value bytes, without its own tag and length.
  if (!Sha256(parts.indirectData.content, parts.indirectData.ContentSize(), digest)) return false;
  int contentTypes = 0, digests = 0;
  const unsigned char* p = parts.attributes.content;
  // An attribute other than these two is read only for its shape and passed over, but a truncated
  // or wrongly tagged one fails the whole check.
  while (p < parts.attributes.end) {
    Der attribute, type, values, value;
    if (!TakeSequence(&p, parts.attributes.end, attribute)) return false;
    const unsigned char* q = attribute.content;
    if (!Take(&q, attribute.end, kOidTag, type) || !Take(&q, attribute.end, kSetTag, values)) return false;
    const unsigned char* v = values.content;
    if (IS_OID(type, kOidContentType)) {
      // The value set must hold exactly one value: v must land on the set's end.
      if (!Take(&v, values.end, kOidTag, value) || v != values.end || !IS_OID(value, kOidIndirectData))
        return false;
      ++contentTypes;
    } else if (IS_OID(type, kOidMessageDigest)) {
      if (!Take(&v, values.end, kOctetTag, value) || v != values.end || value.ContentSize() != kSha256Size ||
          std::memcmp(value.content, digest, kSha256Size) != 0)
        return false;
      ++digests;
    }
  }
  // A repeated attribute counts twice and fails, as does a missing one, which includes an empty
  // attribute list.
  return contentTypes == 1 && digests == 1;
}

// The signature covers the signed attributes encoded as a SET, not with their [0] tag.
bool SignatureVerifies(const SignedParts& parts, const Signer& signer) {
  // Copied because the block is const and one byte must change.
  std::string attributes(reinterpret_cast<const char*>(parts.attributes.start), parts.attributes.Size());
  // Only the tag byte changes; the length bytes after it stay valid because both tags take a
  // single byte.
  attributes[0] = static_cast<char>(kSetTag);
  unsigned char digest[kSha256Size];
  if (!Sha256(reinterpret_cast<const unsigned char*>(attributes.data()), attributes.size(), digest)) return false;
  mbedtls_pk_context key;
  mbedtls_pk_init(&key);
  // The key is parsed from the certificate's whole SubjectPublicKeyInfo encoding, and the
  // signature is the octet string's value.
  const bool ok =
      mbedtls_pk_parse_public_key(&key, signer.publicKey.start, signer.publicKey.Size()) == 0 &&
      mbedtls_pk_verify(&key, MBEDTLS_MD_SHA256, digest, kSha256Size, parts.signature.content,
                        parts.signature.ContentSize()) == 0;
  mbedtls_pk_free(&key);
  return ok;
}

}  // namespace

InstallerCheck CheckInstallerSignature(const unsigned char* file, std::size_t size,
                                       const unsigned char* signerCert, std::size_t certSize) {
  Signer signer;
  // The built-in certificate is read first, so an unreadable one is reported whatever the file
  // holds.
  if (!ReadCertificate(signerCert, certSize, signer)) return InstallerCheck::kBadCertificate;
  PeLayout pe;
  const InstallerCheck layout = ReadPeLayout(file, size, pe);
  if (layout != InstallerCheck::kAccepted) return layout;

  // WIN_CERTIFICATE: length, revision 2.0, type PKCS#7 signed data, then the block.
  const unsigned char* table = file + pe.table;
  // Eight bytes cover the WIN_CERTIFICATE header of length, revision and type.
  if (pe.tableSize < 8) return InstallerCheck::kMalformed;
  const std::size_t length = Le32(table);
  // The length counts the header, so 8 or less leaves no block. It may be shorter than the table,
  // whose remaining bytes are not read.
  if (length <= 8 || length > pe.tableSize || Le16(table + 4) != 0x0200 || Le16(table + 6) != 0x0002)
    return InstallerCheck::kMalformed;
  SignedParts parts;
  // Example: with a 1,000-byte table whose header says 992, bytes 8 to 991 are passed to the
  // parser.
  if (!ReadSignedData(table + 8, length - 8, parts)) return InstallerCheck::kMalformed;
  // TakeSha256Algorithm already required SHA-256, so a digest of another size under that name is
  // reported as unsupported.
  if (parts.fileDigest.ContentSize() != kSha256Size) return InstallerCheck::kUnsupported;

  unsigned char digest[kSha256Size];
  if (!HashPe(file, pe, digest)) return InstallerCheck::kMalformed;
  // The file digest counts only because the attributes hold the indirect data's hash and the
  // signature covers the attributes, so every step below must pass before the file is accepted.
  if (std::memcmp(digest, parts.fileDigest.content, kSha256Size) != 0) return InstallerCheck::kAltered;
  if (!AttributesVouchFor(parts)) return InstallerCheck::kAltered;
  // The signer is identified by comparing the issuer and serial DER bytes with the built-in
  // certificate's, not by any certificate the block carries.
  if (!parts.issuer.SameBytes(signer.issuer) || !parts.serial.SameBytes(signer.serial))
    return InstallerCheck::kOtherSigner;
  if (!SignatureVerifies(parts, signer)) return InstallerCheck::kBadSignature;
  return InstallerCheck::kAccepted;
}

const char* InstallerCheckName(InstallerCheck result) {
  switch (result) {
    case InstallerCheck::kAccepted: return "accepted";
    case InstallerCheck::kNotAProgram: return "not a Windows program";
    case InstallerCheck::kUnsigned: return "unsigned";
    case InstallerCheck::kMalformed: return "unreadable signature";
    case InstallerCheck::kUnsupported: return "unsupported digest";
    case InstallerCheck::kAltered: return "altered after signing";
    case InstallerCheck::kOtherSigner: return "signed by another signer";
    case InstallerCheck::kBadSignature: return "signature does not verify";
    case InstallerCheck::kBadCertificate: return "built-in certificate unreadable";
    case InstallerCheck::kUnreadable: return "file unreadable";
    case InstallerCheck::kUntrustedChain: return "signer not trusted by the system";
  }
  // Reached only for a value outside the listed enumerators, such as an integer cast to the enum.
  return "unknown";
}
