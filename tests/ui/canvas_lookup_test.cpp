// The UI system keeps its list of canvases without scanning the scene every
// frame: canvases that come, go and come back after the first frame are laid
// out exactly while they take part.
#include "tests/ui/ui_fixture.h"

namespace uitest {
namespace {

using namespace engine;

class CanvasLookup : public UiFixture {};

TEST_F(CanvasLookup, CanvasesThatComeGoAndComeBackAreLaidOutWhileTheyTakePart) {
    frame({});
    GameObject& holder = scene.createGameObject("holder");
    GameObject& later = ui::makeCanvas(scene, "later");
    later.transform().setParent(&holder.transform(), false);
    GameObject& panel = element("panel", {10, 20, 300, 200}, &later);
    auto& rt = *panel.getComponent<RectTransform>();
    frame({});
    EXPECT_EQ(rt.rect.width, 300);

    holder.setActive(false);
    rt.sizeDelta = {400, 200};
    frame({});
    EXPECT_EQ(rt.rect.width, 300) << "an inactive canvas is not laid out";

    holder.setActive(true);
    frame({});
    EXPECT_EQ(rt.rect.width, 400);

    later.getComponent<Canvas>()->setEnabled(false);
    rt.sizeDelta = {500, 200};
    frame({});
    EXPECT_EQ(rt.rect.width, 400) << "a disabled canvas is not laid out";
    later.getComponent<Canvas>()->setEnabled(true);
    frame({});
    EXPECT_EQ(rt.rect.width, 500);
}

}  // namespace
}  // namespace uitest
