/*
 * Checks the cache that turns text into textures: when a texture is reused, what its pixels look
 * like with and without the outline, when an unused one is dropped, and what comes back when
 * nothing can be drawn. A text ages by calls of endFrame(), not by time.
 */
#include "engine/render/text_cache.h"
#include <gtest/gtest.h>
#include "engine/core/log.h"

namespace engine {
namespace {

TEST(TextCache, ReusesTheTextureOfTheSameTextAndSize) {
    TextCache cache;
    TexturePtr a = cache.get("Level 3", 32);
    ASSERT_TRUE(a);
    EXPECT_EQ(cache.get("Level 3", 32), a);
    EXPECT_NE(cache.get("Level 3", 48), a);
    EXPECT_NE(cache.get("Level 4", 32), a);
    // Three keys: "Level 3" at 32 and 48, and "Level 4" at 32. The repeated request adds none.
    EXPECT_EQ(cache.size(), 3u);
}

TEST(TextCache, DrawsWhiteTextWithADarkOutlineWhoseSizeFollowsThePixelSize) {
    TextCache cache;
    TexturePtr small = cache.get("Score", 20), big = cache.get("Score", 40);
    ASSERT_TRUE(small && big);
    EXPECT_GT(big->width, small->width * 3 / 2);
    EXPECT_NEAR(big->height, cache.lineSkip(40), 8);
    // Solid pixels are either the white letters or their near-black rim, and
    // the rim is there on every text: the contrast does not hang on the
    // colour behind it.
    int white = 0, dark = 0;
    for (size_t i = 0; i < big->rgba.size(); i += 4) {
        // Soft edge pixels mix colours and would fit neither count.
        if (big->rgba[i + 3] < 250) continue;
        if (big->rgba[i] == 255 && big->rgba[i + 1] == 255 && big->rgba[i + 2] == 255) ++white;
        if (big->rgba[i] < 40 && big->rgba[i + 1] < 40 && big->rgba[i + 2] < 40) ++dark;
    }
    EXPECT_GT(white, 100);
    EXPECT_GT(dark, white / 3);

    TexturePtr plain = cache.get("Score", 40, false);
    ASSERT_TRUE(plain);
    EXPECT_NE(plain, big) << "kept apart from the outlined one";
    for (size_t i = 0; i < plain->rgba.size(); i += 4) {
        if (plain->rgba[i + 3] == 0) continue;
        ASSERT_EQ(plain->rgba[i], 255) << "no rim without the outline";
    }
    // Two lines are about twice as tall as one.
    EXPECT_GT(cache.get("A\nB", 40)->height, big->height * 3 / 2);
}

TEST(TextCache, ForgetsTextsUnusedForAWhile) {
    TextCache cache;
    TexturePtr kept = cache.get("kept", 24);
    cache.get("dropped", 24);
    // The loop ends KEEP_FRAMES + 1 frames, one more than the limit, and asks for "kept" in each
    // of them.
    for (int64_t f = 0; f <= TextCache::KEEP_FRAMES; ++f) {
        cache.get("kept", 24);
        cache.endFrame();
    }
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.get("kept", 24), kept);
}

TEST(TextCache, EmptyTextAndAMissingFontGiveNothing) {
    TextCache cache;
    EXPECT_FALSE(cache.get("", 24));
    LogCapture log;
    TextCache broken("/nonexistent/font.ttf");
    EXPECT_FALSE(broken.get("a", 24));
    EXPECT_FALSE(broken.get("b", 24));
    EXPECT_EQ(broken.lineSkip(24), 0);
    // Three calls met the missing font, two of get() and one of lineSkip(), yet the error is
    // logged once, not on each call.
    EXPECT_EQ(log.count(LogLevel::Error, "font"), 1);
}

}  // namespace
}  // namespace engine
