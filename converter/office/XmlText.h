// Text for XML documents: UTF-8 with the markup characters escaped and the characters XML
// cannot hold left out.
#pragma once

#include <string>

std::string XmlEscaped(const std::string& utf8);
