/*
 * Returns the chooser's built-in texts. Each is kept as a scrambled constant and passed through
 * DecodeText with 0 on every call, so nothing is decoded before it is asked for.
 */
#include "words/bookchooser/choosertexts.h"

#include "common/text/scrambler.h"

namespace {

constexpr const char* kBookTab = "IOGYCVIICGDCENEB";          // 单词教材
constexpr const char* kTopicName = "IMGNJQEMAPBCDFJC";        // 分类单词
constexpr const char* kNewWordBook = "GJFUAWAZBLDHECGPFZJE";  // 我的生词本
constexpr const char* kDefaultType = "IMGNFEIAIGJEFUGZ";      // 分级词汇
constexpr const char* kDefaultBook = "GHDMGDDNEAHVGBHX";      // 入门词汇
constexpr const char* kDefaultLesson = "IOHVBGAWFD";          // 第1课
constexpr const char* kPackageUrl =
    "ADFXHRDNEMBPJPAYCXGHFJGCJGIJGQATEQCLEEEMFMINEBGFESAAGVGCCQFPIVAYGUGKEGAGIRFYGQCWDRGCFDIBEIJR";

}  // namespace

std::string TabCaption(int nTab)
{
    // Tabs 0 to 2 each have a caption, and tabs 1 and 2 reuse the topic and new-word names. Any
    // other number gives an empty string.
    switch (nTab) {
    case 0: return DecodeText(kBookTab, 0);
    case 1: return TopicName();
    case 2: return NewWordBookName();
    default: return {};
    }
}

std::string TopicName() { return DecodeText(kTopicName, 0); }
std::string NewWordBookName() { return DecodeText(kNewWordBook, 0); }
std::string DefaultBookType() { return DecodeText(kDefaultType, 0); }
std::string DefaultBook() { return DecodeText(kDefaultBook, 0); }
std::string DefaultLesson() { return DecodeText(kDefaultLesson, 0); }
std::string WordBookPackageUrl() { return DecodeText(kPackageUrl, 0); }
