// Random mutations of small XML documents, run a bounded number of times on every
// test run. The same input function serves the libFuzzer target where clang has it.

#include "xml_fuzz_input.h"

#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Seeds cover well-formed lessons, a declaration with a doctype, CDATA and unquoted values, HTML
// with a meta tag, mismatched and badly named tags, raw high bytes with entities, unclosed
// nesting, and an embedded NUL. The last one is built with an explicit length of 13, so the NUL
// and the bytes after it, up to the unclosed end tag, stay in the string.
const std::vector<std::string> kSeeds = {
    "<Info V=\"1\" N=\"name\"/>\r\n<Lesson>\r\n<I E=\"x&amp;y\" C=\"词\" T=\"12\"/>\r\n<I E='a>b'/>\r\n</Lesson>\r\n",
    "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<!DOCTYPE R [<!ENTITY e \"v\">]>\r\n<R><!-- c --><![CDATA[<x>]]>"
    "<A a=1/><B b='2' /></R>",
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\"></head><body>t</body></html>",
    "<A><B><C/></B2></A></X><3d/><.net/>",
    "<W\x81\x5c a=\"\x81\x5b&#x4E2D;&eacute;&nbsp;\">\x81</W\x81\x5c>",
    "<a><a><a><a><a></a></a>",
    std::string("<R>\0<S/>\xff\xfe</R", 13),
};

// Pieces that mutation step 1 inserts. The NUL token is built with std::string(1, '\0') because a
// literal would be an empty string.
const std::vector<std::string> kTokens = {"<", ">", "</", "/>", "\"", "'", "=", " ", "\r\n", "<!--", "-->",
                                          "<![CDATA[", "]]>", "<?", "?>", "<!DOCTYPE", "[", "]", "&", ";", "&#",
                                          "\x81", std::string(1, '\0'), "<I/>", "</I>", "<I a=\"", "\xe4\xbd\xa0"};

// Applies 1 to 4 random edits. nPos runs from 0 to size inclusive, so inserts can also append at
// the end.
std::string Mutate(std::string input, std::mt19937& rng)
{
    int nSteps = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < nSteps; ++i) {
        std::size_t nPos = input.empty() ? 0 : rng() % (input.size() + 1);
        switch (rng() % 6) {
        case 0:
            if (!input.empty())
                input[nPos % input.size()] = static_cast<char>(rng());
            break;
        case 1: input.insert(nPos, kTokens[rng() % kTokens.size()]); break;
        case 2: input.erase(nPos, rng() % 8); break;
        // Copies a slice of up to 23 bytes to another random place, but only when the slice lies
        // wholly inside the input.
        case 3: {
            std::size_t nLen = rng() % 24;
            if (nPos + nLen <= input.size())
                input.insert(rng() % (input.size() + 1), input.substr(nPos, nLen));
            break;
        }
        case 4: input.resize(nPos); break;
        default: {
            const std::string& other = kSeeds[rng() % kSeeds.size()];
            // Splices in a tail of a random seed. Every seed is non-empty, so the modulo never
            // divides by zero.
            input.insert(nPos, other.substr(rng() % other.size()));
            break;
        }
        }
    }
    // Caps each mutant at 2048 bytes, so repeated splices in the pool cannot grow inputs without
    // bound.
    if (input.size() > 2048)
        input.resize(2048);
    return input;
}

int Count()
{
    const char* pCount = std::getenv("KORV_XML_FUZZ_COUNT");
    // The count can be set in the environment, e.g. KORV_XML_FUZZ_COUNT=1000; atoi gives 0 for
    // text that is not a number, and then no input runs.
    return pCount ? std::atoi(pCount) : 100000;
}

TEST(XmlFuzz, MutatedDocumentsKeepTheIndexSound)
{
    TempFolder temp;
    // A fixed seed makes every run produce the same inputs, so the index printed with a failure
    // finds that input again.
    std::mt19937 rng(12345);
    std::vector<std::string> pool = kSeeds;
    const int nCount = Count();
    for (int i = 0; i < nCount; ++i) {
        std::string input = Mutate(pool[rng() % pool.size()], rng);
        std::string strError = FuzzXmlInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(),
                                            temp.Gbk(), i % 500 == 0);
        ASSERT_EQ(strError, "") << "input " << i << ": " << ::testing::PrintToString(input);
        // Keep some mutants, so that mutations build on each other.
        if (i % 16 == 0) {
            // The pool grows to the seeds plus 64 mutants. After that, a random one of the 64
            // mutant slots is overwritten, and the seeds themselves are never replaced.
            if (pool.size() < kSeeds.size() + 64)
                pool.push_back(input);
            else
                pool[kSeeds.size() + rng() % 64] = input;
        }
    }
}

} // namespace
