/*
 * Checks Sha256Hex and the incremental TSha256 against known digests, including the empty input, a
 * 56-byte message and a million bytes.
 */
#include "data/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace vzdia {
namespace {

TEST(Sha256, KnownDigestsWholeAndInChunks) {
  struct Case {
    std::string input;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sha256Hex(std::string_view(c.input)), c.digest) << c.input.size();
    // Feeding 7-byte pieces makes chunks straddle every 64-byte block boundary, because 7 does not
    // divide 64. For the empty input no Add happens at all, and FinishHex alone must give the
    // digest.
    TSha256 chunked;
    for (std::size_t at = 0; at < c.input.size(); at += 7)
      chunked.Add(std::string_view(c.input).substr(at, 7));
    EXPECT_EQ(chunked.FinishHex(), c.digest) << c.input.size();
  }
}

}  // namespace
}  // namespace vzdia
