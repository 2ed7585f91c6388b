#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

/// Draws like a crosshair: a texture centred at its own size, tinted, then the tint reset.
class CrosshairDrawer : public Component {
public:
    void onGui() override {
        Gui& gui = UiSystem::find(runtime())->gui();
        colorSeenAtStart = gui.color;
        const Vec2 screen = gui.screenSize();
        gui.color = {1, 1, 1, 0.8f};
        gui.drawTexture({screen.x * 0.5f - 16, screen.y * 0.5f - 16, 32, 32}, texture.get());
        gui.color = {1, 0.5f, 0.5f, 1}; // left changed on purpose: the next pass starts white
        gui.label({10, 10, 200, 40}, "5x", 20);
    }
    std::shared_ptr<Texture> texture = std::make_shared<Texture>("crosshair", 32, 32);
    Color colorSeenAtStart = Color::clear();
};

class GuiPass : public UiTest {
protected:
    GuiPass() { Registry::global().add<CrosshairDrawer>("uitest::CrosshairDrawer"); }
};

TEST_F(GuiPass, TexturesAndLabelsAreAppendedAfterTheRetainedUi) {
    Canvas& c = canvas();
    RectTransform& panel = element(c.object(), "Panel", {0, 0}, {800, 600});
    Image& background = with<Image>(panel);
    background.color = {0, 0, 0, 0.5f};
    auto* drawer = h.scene().createObject("Rifle").addComponent<CrosshairDrawer>();
    h.frames(2);

    EXPECT_EQ(drawer->colorSeenAtStart, Color::white());
    const DrawList2D& list = ui->drawList();
    ASSERT_GE(list.batches().size(), 3u);
    // Retained UI first: the untextured panel over the whole screen.
    EXPECT_EQ(list.batches()[0].texture, nullptr);
    EXPECT_EQ(list.vertices()[0].rgba, DrawList2D::packColor({0, 0, 0, 0.5f}));
    // Then the crosshair: centred, its own size, white at 0.8.
    const auto& b = list.batches()[1];
    EXPECT_EQ(b.texture, drawer->texture.get());
    const auto& v = list.vertices()[list.indices()[b.firstIndex]];
    EXPECT_FLOAT_EQ(v.x, 384);
    EXPECT_FLOAT_EQ(v.y, 284);
    EXPECT_FLOAT_EQ(list.vertices()[list.indices()[b.firstIndex + 2]].x, 416);
    EXPECT_EQ(v.rgba, DrawList2D::packColor({1, 1, 1, 0.8f}));
    // Then the label's glyphs in the current colour, inside its rectangle.
    const auto& text = list.batches()[2];
    EXPECT_EQ(text.indexCount, 12u) << "two glyphs";
    const auto& g = list.vertices()[list.indices()[text.firstIndex]];
    EXPECT_EQ(g.rgba, DrawList2D::packColor({1, 0.5f, 0.5f, 1}));
    EXPECT_GE(g.x, 10.0f);
    EXPECT_GE(g.y, 10.0f);
    EXPECT_LE(g.y, 50.0f);
}

TEST_F(GuiPass, DrawsIntoTheTargetListWhenOneIsSet) {
    DrawList2D overlay;
    ui->setTarget(&overlay);
    h.scene().createObject("Rifle").addComponent<CrosshairDrawer>();
    h.frames(1);
    EXPECT_FALSE(overlay.empty());
    EXPECT_EQ(overlay.batches()[0].texture->name(), "crosshair");
}

} // namespace
} // namespace uitest
