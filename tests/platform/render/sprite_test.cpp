/*
 * Checks what loading a sprite yields: its size in source pixels, its world size at 100 pixels to
 * the unit (64 gives 0.64), and a texture 1.5 times as large, 96 x 48 for 64 x 32.
 */
#include <gtest/gtest.h>

#include "platform/log/log_capture.h"
#include "platform/render/texture.h"
#include "render_test_scene.h"

namespace rr::testing {
namespace {

using platform::Sprite;
using platform::Vector2;

using SpriteLoading = RenderScene;

TEST_F(SpriteLoading, SvgKeepsItsNaturalSizeAndRastersSharper) {
    const auto sprite = SolidSprite("box", 64, 32, "#123456");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size, (Vector2{64.0f, 32.0f}));
    EXPECT_EQ(sprite->WorldSize(), (Vector2{0.64f, 0.32f}));
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->texture->Width(), 96);
    EXPECT_EQ(sprite->texture->Height(), 48);
}

TEST_F(SpriteLoading, GameSpritesLoadByPathOnceAndMissingOnesAreNone) {
    const auto puff = Sprite::Load("Sprites/Particles/puff");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->size, (Vector2{32.0f, 32.0f}));
    EXPECT_EQ(puff->texture->Width(), 48);
    // Comparing shared pointers compares addresses, so this proves the second load returned the
    // same object and not an equal copy.
    EXPECT_EQ(Sprite::Load("Sprites/Particles/puff"), puff);

    platform::LogCapture log;
    EXPECT_EQ(Sprite::Load("Sprites/Particles/no_such_puff"), nullptr);
    EXPECT_TRUE(log.Contains("no_such_puff"));
}

}  // namespace
}  // namespace rr::testing
