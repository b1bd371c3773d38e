#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Pictures.h"
#include "world/ToogleSignBoard.h"

// A sign picture that is not there is a content fault: the board shows the magenta default
// (logged by name), never a plain colour that looks like a deliberate look.
TEST_F(EngineTest, ASignBoardShowsItsPicturesAndTheMissingDefaultForOneThatIsNotThere) {
  const TexturePtr closed = Texture::Solid(Color::Hex(0x202020), "closed");
  Pictures::Register("test-sign/closed", closed);
  engine.BeginBuild();
  ToogleSignBoard& sign = engine.Create("SignBoard").Add<ToogleSignBoard>();
  sign.BoardMat = std::make_shared<Material>("board");
  sign.Close = "test-sign/closed";
  sign.Open = "test-sign/not-painted";
  engine.EndBuild();

  sign.ShowClose();
  EXPECT_EQ(sign.BoardMat->mainTexture(), closed);
  sign.ShowOpen();
  EXPECT_EQ(sign.shownPicture, "test-sign/not-painted");
  EXPECT_EQ(sign.BoardMat->mainTexture(), Pictures::Missing());
}
