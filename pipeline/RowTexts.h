// Texts a row of a work list shows before its job has run: no page count yet, the converter's
// answer for a file it cannot open without a password, and the page range of all pages.
#pragma once

constexpr const char* kReadingPagesText = "读取中";
constexpr const char* kHasPasswordText = "有密码";
constexpr const char* kAllPagesText = "全部";
