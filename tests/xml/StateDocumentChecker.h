// An independent check of saved state documents: the layout is written out here from the
// document's description alone, and the bytes are parsed with libxml2, so the check shares
// neither names nor parser with the engine's writer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A whole document as saved: FF FE and UTF-16LE text.
testing::AssertionResult IsStateDocument(const std::vector<unsigned char>& bytes);
// A PictureList element, alone or as the child of a host's element, in UTF-8 text.
testing::AssertionResult IsPictureListDocument(const std::string& utf8);
