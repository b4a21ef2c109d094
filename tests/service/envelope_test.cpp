#include "service/Envelope.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

TEST(Envelope, FieldFormIsCompactSortedEscapedAndSigned) {
  const std::map<std::string, std::string> fields = {
      {"type", "phone"}, {"account", "13800138000"}, {"wxopenid", ""}, {"qqopenid", ""},
      {"clientid", "0123abcd"}, {"password", "p\"a\\s/s\n\t\b\f\r\x01"}};
  const std::string data =
      R"({"account":"13800138000","clientid":"0123abcd","password":"p\"a\\s/s\n\t\b\f\r\u0001",)"
      R"("qqopenid":"","type":"phone","wxopenid":""})";
  // The sign was computed outside this code: the MD5 of "PdfLogin" followed by the data text.
  const std::string signAndType =
      R"(,"sign":"9af5f5a717c56b037917ea85b0eae146","type":"PdfLogin"})";
  EXPECT_EQ(FieldEnvelopeText("PdfLogin", fields), R"({"data":)" + data + signAndType);
}

TEST(Envelope, FieldValuesThatAreNotAsciiLeaveAsEscapesOfTheirBytesReadAsUtf8) {
  // "张三" in GBK is D5 C5 C8 FD, read as two two-byte UTF-8 sequences.
  const std::string text = FieldEnvelopeText("PdfLogin", {{"account", "张三"}});
  EXPECT_EQ(text.substr(0, text.find(",\"sign\"")), R"({"data":{"account":"\u0545\u023d"})");
}

TEST(Envelope, TextFormSignsTheTypeFollowedByTheData) {
  // MD5 of the nine bytes "GetConfig", and of "GetUserInfo0123abcd".
  EXPECT_EQ(TextEnvelopeText("GetConfig", ""),
            R"({"data":"","sign":"99c75895d69ac195d31248787639b95c","type":"GetConfig"})");
  EXPECT_EQ(TextEnvelopeText("GetUserInfo", "0123abcd"),
            R"({"data":"0123abcd","sign":"3f47b20369692fe5677c3486b1df0e87",)"
            R"("type":"GetUserInfo"})");
}

TEST(Envelope, FieldFormWithoutFieldsOrTypeIsNotBuilt) {
  std::string cipher = "untouched";
  EXPECT_FALSE(BuildFieldEnvelope("PdfLogin", {}, cipher));
  EXPECT_FALSE(BuildFieldEnvelope("", {{"account", "1"}}, cipher));
  EXPECT_EQ(cipher, "untouched");
  EXPECT_STREQ(kEmptyDataText, "数据为空");
  EXPECT_TRUE(BuildFieldEnvelope("PdfLogin", {{"account", "1"}}, cipher));
  EXPECT_EQ(RequestBody("ab01").substr(0, 2), "s=");
}

TEST(DesEncryptHex, MatchesAnOutsideImplementationAtEveryPadding) {
  // Computed with the host's OpenSSL: the key "LumvexKnownAnswer" gives the MD5 digits
  // c67a7c2d, taken as the bytes of key and vector (6336376137633264), and
  //   printf '%s' <plain> | openssl enc -des-cbc -K 6336376137633264 -iv 6336376137633264
  //     -provider legacy -provider default | xxd -p
  struct Case {
    const char* plain;
    const char* cipher;
  };
  const Case cases[] = {
      {"", "bc14a04cf2f7841e"},  // a whole block of padding
      {"GetConf", "6ded2349fc64fc35"},
      {"GetConfi", "73defaed6c99cea2c06904d771aa80ba"},  // aligned: one more block
      {"GetConfig", "73defaed6c99cea2c19eef3cb60f5757"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DesEncryptHex("LumvexKnownAnswer", c.plain), c.cipher) << c.plain;
}
