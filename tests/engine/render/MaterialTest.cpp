/*
 * Checks how a renderer arrives at its final colour from three layers: the shared material, a
 * private copy of it, and a property block that overrides single values. The fixture supplies an
 * engine and an empty material library, and the tests attach materials to shape renderers and read
 * the result back. The shading they expect is the renderer's own colour times the base colour,
 * plus the emission, channel by channel. The last test needs neither engine nor library and
 * exercises the property block alone.
 */
#include "engine/render/Material.hpp"

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/ShapeRenderer.hpp"

namespace engine {
namespace {

// The library lives for the process: each test starts from an empty one, as a fresh process does.
class MaterialTest : public testing::Test {
 protected:
  MaterialTest() { Material::ClearLibrary(); }
  // This body runs before engine_ is destroyed, so the library is emptied while the renderers
  // still exist.
  ~MaterialTest() override { Material::ClearLibrary(); }

  ShapeRenderer& MakeShape() { return GameObject::Create("Shape").AddComponent<ShapeRenderer>(); }

  Engine engine_;
};

// White leaves a product unchanged and black adds nothing, so an unset material does not alter
// what it shades. A missing float yields the fallback passed by the caller.
TEST_F(MaterialTest, UnsetPropertiesHaveNeutralDefaults) {
  const Material material("Plain");
  EXPECT_EQ(material.BaseColor(), Color::kWhite);
  EXPECT_EQ(material.EmissionColor(), Color::kBlack);
  EXPECT_FALSE(material.HasColor("_Tint"));
  EXPECT_EQ(material.GetFloat("_Glow", 0.5f), 0.5f);
}

TEST_F(MaterialTest, PropertyBlockWinsOverTheSharedMaterialOnlyForItsRenderer) {
  auto shared = Material::Create("Enemy", Color::kBlue);
  ShapeRenderer& a = MakeShape();
  ShapeRenderer& b = MakeShape();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);
  MaterialPropertyBlock block;
  block.SetColor(Material::kBaseColor, Color::kRed);
  a.SetPropertyBlock(block);
  EXPECT_EQ(a.BaseColor(), Color::kRed);
  EXPECT_EQ(b.BaseColor(), Color::kBlue);
  EXPECT_EQ(shared->BaseColor(), Color::kBlue);  // the shared material is never modified
  // Later edits to the caller's block do not reach the renderer until it is set again.
  block.SetColor(Material::kBaseColor, Color::kGreen);
  EXPECT_EQ(a.BaseColor(), Color::kRed);
  MaterialPropertyBlock readBack;
  a.GetPropertyBlock(readBack);
  EXPECT_EQ(readBack.GetColor(Material::kBaseColor), Color::kRed);
  // Setting an empty block counts as removing the override, so the shared material's blue shows
  // again.
  a.SetPropertyBlock(MaterialPropertyBlock{});
  EXPECT_FALSE(a.HasPropertyBlock());
  EXPECT_EQ(a.BaseColor(), Color::kBlue);
}

TEST_F(MaterialTest, MaterialSwapChangesTheColourAndSwappingBackRestoresIt) {
  auto normal = Material::Create("Enemy", Color::kBlue);
  auto flash = Material::Create("Flash", Color::kWhite);
  flash->SetEmissionColor(Color::kWhite);
  ShapeRenderer& shape = MakeShape();
  shape.SetSharedMaterial(normal);
  const Color own{0.5f, 0.5f, 0.5f, 1.0f};
  // Grey 0.5 times blue (0, 0, 1) gives 0.5 in blue only. These values are exact in binary, so
  // plain equality works.
  EXPECT_EQ(shape.Shade(own), (Color{0.0f, 0.0f, 0.5f, 1.0f}));
  shape.SetMaterial(flash);
  EXPECT_EQ(shape.SharedMaterial(), flash);
  // 0.5 * 1 + 1 = 1.5 in each colour channel. Alpha stays 1, because emission does not add to it,
  // and Shade itself does not clamp.
  EXPECT_EQ(shape.Shade(own), (Color{1.5f, 1.5f, 1.5f, 1.0f}));  // drawn clamped to white
  shape.SetMaterial(normal);
  EXPECT_EQ(shape.Shade(own), (Color{0.0f, 0.0f, 0.5f, 1.0f}));
}

TEST_F(MaterialTest, BlockColourStaysWhileTheSwappedMaterialsEmissionShows) {
  auto normal = Material::Create("Enemy", Color::kBlue);
  auto flash = Material::Create("Flash");
  flash->SetEmissionColor(Color::kWhite);
  ShapeRenderer& shape = MakeShape();
  shape.SetSharedMaterial(normal);
  MaterialPropertyBlock block;
  block.SetColor(Material::kBaseColor, Color::kRed);
  shape.SetPropertyBlock(block);
  EXPECT_EQ(shape.Shade(Color::kWhite), Color::kRed);
  shape.SetMaterial(flash);
  EXPECT_EQ(shape.BaseColor(), Color::kRed);
  EXPECT_EQ(shape.EmissionColor(), Color::kWhite);
  // The red base comes from the block and the white emission from the new material: (1, 0, 0) +
  // (1, 1, 1) = (2, 1, 1).
  EXPECT_EQ(shape.Shade(Color::kWhite), (Color{2.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(MaterialTest, InstanceMaterialIsAPrivateCopy) {
  auto shared = Material::Create("Particles", Color::kGreen);
  ShapeRenderer& a = MakeShape();
  ShapeRenderer& b = MakeShape();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);
  // The call also puts the copy in place of the shared material on this renderer, which is why
  // editing it below changes a but not b.
  auto own = a.InstanceMaterial();
  EXPECT_EQ(own->Name(), "Particles (Instance)");
  EXPECT_EQ(a.InstanceMaterial(), own);  // the same copy on later calls
  own->SetBaseColor(Color::kYellow);
  EXPECT_EQ(a.BaseColor(), Color::kYellow);
  EXPECT_EQ(b.BaseColor(), Color::kGreen);
  EXPECT_EQ(shared->BaseColor(), Color::kGreen);
  // A renderer with no material gets a white copy.
  EXPECT_EQ(MakeShape().InstanceMaterial()->BaseColor(), Color::kWhite);
}

TEST_F(MaterialTest, LibraryHandsOutOneMaterialPerName) {
  EXPECT_EQ(Material::Find("Flash"), nullptr);
  // Library creates the material on first request, whereas Find only looks it up and returns null
  // when the name is absent.
  auto flash = Material::Library("Flash");
  flash->SetEmissionColor(Color::kWhite);
  EXPECT_EQ(Material::Library("Flash"), flash);
  EXPECT_EQ(Material::Find("Flash"), flash);
  EXPECT_NE(Material::Library("Other"), flash);
  // The local pointer still holds the old material, but its name no longer leads to it.
  Material::ClearLibrary();
  EXPECT_EQ(Material::Find("Flash"), nullptr);
}

TEST(MaterialPropertyBlock, SetReplacesAndClearEmpties) {
  MaterialPropertyBlock block;
  EXPECT_TRUE(block.IsEmpty());
  block.SetColor("_BaseColor", Color::kRed);
  block.SetColor("_BaseColor", Color::kBlue);
  block.SetFloat("_Cutoff", 0.25f);
  EXPECT_EQ(block.GetColor("_BaseColor"), Color::kBlue);
  EXPECT_EQ(block.GetFloat("_Cutoff"), 0.25f);
  // An absent value is nullopt here rather than a neutral default, so a caller can tell "not
  // overridden" from "set to black".
  EXPECT_EQ(block.GetColor("_EmissionColor"), std::nullopt);
  block.Clear();
  EXPECT_TRUE(block.IsEmpty());
  EXPECT_EQ(block.GetColor("_BaseColor"), std::nullopt);
}

}  // namespace
}  // namespace engine
