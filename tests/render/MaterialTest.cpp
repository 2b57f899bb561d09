// A renderer's shared materials against its own copies, as the skins and tints rely on.
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestDriver.h"

namespace {

// Members are built in order and destroyed in reverse, so the driver exists before the object is
// created and outlives the pointers to it. Each test gets a fresh set.
struct RendererFixture : ::testing::Test {
  test::TestDriver driver;
  gfx::MaterialPtr a = gfx::Material::Create({1, 0, 0, 1});
  gfx::MaterialPtr b = gfx::Material::Create({0, 0, 1, 1}, gfx::Look::Striped);
  gfx::MeshRenderer* r = eng::GameObject::Create("r")->AddComponent<gfx::MeshRenderer>();
};

TEST_F(RendererFixture, ReadingTheMaterialMakesOneOwnCopy) {
  r->SetSharedMaterial(a);
  auto own = r->material();
  // Pointers are compared here, not colours: the copy must be another object even while its values
  // are equal.
  EXPECT_NE(own, a);
  EXPECT_EQ(r->material(), own) << "the copy is made once";
  EXPECT_EQ(r->sharedMaterial(), own) << "the renderer now draws with its copy";
  own->color = {0, 1, 0, 1};
  EXPECT_EQ(a->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(RendererFixture, SettingASharedMaterialDropsTheCopy) {
  r->SetSharedMaterial(a);
  auto first = r->material();
  r->SetSharedMaterial(b);
  EXPECT_EQ(r->sharedMaterial(), b);
  auto second = r->material();
  EXPECT_NE(second, b);
  EXPECT_NE(second, first);
  // The stripes show that the new copy was made from b, not from the earlier copy of a.
  EXPECT_EQ(second->look, gfx::Look::Striped);
}

TEST_F(RendererFixture, MaterialListGivesOwnCopiesOfEverySlot) {
  // The empty slot must stay empty and keep its place, so that the slot numbers still match the
  // submeshes.
  r->SetSharedMaterials({a, b, nullptr});
  const auto& list = r->materials();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_NE(list[0], a);
  EXPECT_NE(list[1], b);
  EXPECT_EQ(list[2], nullptr);
  // Held by value, because `list` refers to the renderer's own list and would show any replacement
  // on both sides of the comparison.
  const auto copy1 = list[1];
  EXPECT_EQ(r->materials()[1], copy1) << "reading the list again keeps the same copies";
  EXPECT_EQ(r->sharedMaterials()[1], copy1);
}

TEST_F(RendererFixture, EmptyRendererHasNoMaterial) {
  // With nothing set, reading must give null rather than create a material to copy.
  EXPECT_EQ(r->material(), nullptr);
  EXPECT_TRUE(r->materials().empty());
  r->SetSharedMaterial(a);
  EXPECT_EQ(r->sharedMaterials().size(), 1u);
}

TEST(MaterialCopy, CopiesEveryValueAndStandsAlone) {
  auto m = gfx::Material::Create({0.2f, 0.4f, 0.6f, 0.8f}, gfx::Look::Marble);
  m->name = "Rope";
  m->secondaryColor = {1, 1, 0, 1};
  m->patternScale = 3.0f;
  auto c = m->Copy();
  // The name is the one value that differs: Copy adds a suffix, while the rest must be equal.
  EXPECT_EQ(c->name, "Rope (Instance)");
  EXPECT_EQ(c->color, m->color);
  EXPECT_EQ(c->look, gfx::Look::Marble);
  EXPECT_EQ(c->secondaryColor, m->secondaryColor);
  EXPECT_EQ(c->patternScale, 3.0f);
  c->SetColor({0, 0, 0, 1});
  EXPECT_EQ(m->GetColor(), glm::vec4(0.2f, 0.4f, 0.6f, 0.8f));
}

}  // namespace
