#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Runs one fuzz input through CXmlDoc: parse, walk, edit, and (when bFiles) load and
// save through a file in strFolder (GBK path ending in '/'). Returns an empty text
// when every check held, else what broke.
std::string FuzzXmlInput(const std::uint8_t* pData, std::size_t nSize, const std::string& strFolder, bool bFiles);
