/*
 * Checks that DrawList turns shapes into the right vertices, sorted indices and texture batches. A
 * test begins a frame with a letterbox, adds shapes under the current transform, sort key and
 * blend mode, calls Finish, then reads Vertices, Indices and Batches. Finish puts the indices in
 * drawing order, so tests about order reach the vertices through the indices. Logical y points up
 * and output y points down, which is why expected positions are written as height minus y. Further
 * tests measure the area of each shape and check Fill and Rgba8 directly.
 */
#include "engine/render/DrawList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/Texture.hpp"

namespace engine {
namespace {

// A 100x200 canvas drawn 1:1, so output pixels are logical pixels with y flipped.
class DrawListTest : public testing::Test {
 protected:
  // Canvas and output have the same size, so the scale is 1 and there are no bars. A test that
  // needs another mapping calls Begin again, which also starts from an empty list.
  DrawListTest() { list_.Begin(Letterbox::Fit({100, 200}, {100, 200})); }

  // Output-space centroid of the triangles of batch `b`.
  glm::vec2 BatchCentre(std::size_t b) const {
    const DrawList::Batch& batch = list_.Batches()[b];
    glm::vec2 sum{0.0f};
    for (std::uint32_t i = 0; i < batch.indexCount; ++i) {
      sum += list_.Vertices()[list_.Indices()[batch.firstIndex + i]].position;
    }
    return sum / static_cast<float>(batch.indexCount);
  }
  // The colour of the first vertex reached by the sorted indices.
  Rgba8 FirstDrawnColor() const { return list_.Vertices()[list_.Indices()[0]].color; }

  DrawList list_;
};

TEST_F(DrawListTest, IdentityTransformIsLogicalPixelsFlippedToOutput) {
  list_.AddRect({10, 20}, {30, 60}, Fill::Solid(Color::kRed));
  list_.Finish();
  ASSERT_EQ(list_.TriangleCount(), 2u);
  // The bounds start inside out, so the first vertex sets both of them.
  glm::vec2 lo{1e9f}, hi{-1e9f};
  for (const DrawVertex& v : list_.Vertices()) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_EQ(v.color, (Rgba8{255, 0, 0, 255}));
  }
  // Logical y 20..60 on a canvas 200 high becomes output y 140..180, so the lower logical edge
  // gives the larger output value.
  EXPECT_EQ(lo, glm::vec2(10, 200 - 60));
  EXPECT_EQ(hi, glm::vec2(30, 200 - 20));
}

TEST_F(DrawListTest, LetterboxScalesAndOffsetsOutput) {
  list_.Begin(Letterbox::Fit({100, 200}, {400, 200}));  // scale 1, 150 px bars each side
  list_.AddRect({0, 0}, {100, 200}, Fill::Solid(Color::kWhite));
  list_.Finish();
  glm::vec2 lo{1e9f}, hi{-1e9f};
  for (const DrawVertex& v : list_.Vertices()) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // The free width is 400 - 100 = 300, half of it on either side, so logical x 0..100 lands on
  // 150..250.
  EXPECT_EQ(lo, glm::vec2(150, 0));
  EXPECT_EQ(hi, glm::vec2(250, 200));
}

TEST_F(DrawListTest, TransformStackComposesAndRestores) {
  glm::mat3 translate(1.0f);
  // glm matrices are indexed by column first, so index 2 is the translation column.
  translate[2] = glm::vec3(50, 100, 1);
  glm::mat3 scale(1.0f);
  scale[0][0] = scale[1][1] = 2.0f;
  list_.PushTransform(translate);
  // The transform pushed last applies first. The corner (1, 1) is scaled to (2, 2) and then moved
  // to (52, 102); the reverse order would move it to (51, 101) and scale it to (102, 202).
  list_.PushTransform(scale);
  EXPECT_FLOAT_EQ(list_.PixelsPerUnit(), 2.0f);
  list_.AddRect({0, 0}, {1, 1}, Fill::Solid(Color::kWhite));  // logical (50,100)-(52,102)
  list_.PopTransform();
  list_.PopTransform();
  // An exact comparison, since popping has to bring back the earlier matrix without rounding.
  EXPECT_EQ(list_.Transform(), glm::mat3(1.0f));
  list_.Finish();
  glm::vec2 lo{1e9f}, hi{-1e9f};
  for (const DrawVertex& v : list_.Vertices()) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  EXPECT_EQ(lo, glm::vec2(50, 200 - 102));
  EXPECT_EQ(hi, glm::vec2(52, 200 - 100));
}

TEST_F(DrawListTest, SortsByLayerOrderDepthThenSubmission) {
  struct Submission {
    DrawSortKey key;
    Color color;
  };
  // Submitted out of order; expected drawing order is by the colour's red channel.
  const Submission submissions[] = {
      {{2, 0, 0.0f}, {0.6f, 0, 0, 1}},   // highest layer: last
      {{0, 1, 0.0f}, {0.3f, 0, 0, 1}},   // layer 0, order 1
      {{0, 0, 1.0f}, {0.1f, 0, 0, 1}},   // layer 0, order 0, nearer
      {{0, 0, 5.0f}, {0.0f, 0, 0, 1}},   // layer 0, order 0, farther: first
      {{0, 1, 0.0f}, {0.4f, 0, 0, 1}},   // ties with the 0.3 one: after it
      {{1, -3, 0.0f}, {0.5f, 0, 0, 1}},  // layer 1
  };
  for (const Submission& s : submissions) {
    // The key applies to the shapes added after it, so it is set before each rect.
    list_.SetSortKey(s.key);
    list_.AddRect({0, 0}, {1, 1}, Fill::Solid(s.color));
  }
  list_.Finish();
  ASSERT_EQ(list_.Indices().size(), 6u * 6u);
  std::vector<int> reds;
  // A rect is two triangles, six indices, so every sixth index is the first of another submission.
  for (std::size_t i = 0; i < list_.Indices().size(); i += 6) {
    reds.push_back(list_.Vertices()[list_.Indices()[i]].color.r);
  }
  // The reds are the tints times 255, rounded: 0.1 gives 25.5 and so 26, 0.3 gives 76.5 and so 77.
  // Within one layer and order the larger depth is drawn first, so the rect at depth 5 comes
  // before the one at depth 1.
  EXPECT_EQ(reds, (std::vector<int>{0, 26, 77, 102, 128, 153}));
  // All untextured: one draw call.
  EXPECT_EQ(list_.Batches().size(), 1u);
}

TEST_F(DrawListTest, BatchesSplitOnlyWhereTextureOrBlendChanges) {
  Texture a(4, 4), b(4, 4);
  // These two share texture and blend mode and are neighbours, so they form one batch of 2 * 6 =
  // 12 indices.
  list_.AddImage(a, {0, 0}, {1, 1});
  list_.AddImage(a, {2, 0}, {3, 1});
  list_.AddRect({0, 0}, {1, 1}, Fill::Solid(Color::kWhite));
  list_.AddImage(b, {0, 0}, {1, 1});
  list_.SetBlendMode(BlendMode::Additive);
  // The texture is the same as before; the changed blend mode alone has to open a new batch.
  list_.AddImage(b, {0, 0}, {1, 1});
  list_.Finish();
  ASSERT_EQ(list_.Batches().size(), 4u);
  EXPECT_EQ(list_.Batches()[0].texture, &a);
  EXPECT_EQ(list_.Batches()[0].indexCount, 12u);
  EXPECT_EQ(list_.Batches()[1].texture, nullptr);
  EXPECT_EQ(list_.Batches()[2].texture, &b);
  EXPECT_EQ(list_.Batches()[2].blend, BlendMode::Alpha);
  EXPECT_EQ(list_.Batches()[3].blend, BlendMode::Additive);
  // Sorting can bring same-texture work together again.
  list_.Begin(Letterbox::Fit({100, 200}, {100, 200}));
  // The submissions come as a, b, a with layers 1, 0, 1. Sorting draws b first and leaves the two
  // uses of a side by side, which makes two batches where submission order would need three.
  list_.SetSortKey({1, 0, 0});
  list_.AddImage(a, {0, 0}, {1, 1});
  list_.SetSortKey({0, 0, 0});
  list_.AddImage(b, {0, 0}, {1, 1});
  list_.SetSortKey({1, 0, 0});
  list_.AddImage(a, {0, 0}, {1, 1});
  list_.Finish();
  ASSERT_EQ(list_.Batches().size(), 2u);
  EXPECT_EQ(list_.Batches()[0].texture, &b);
  EXPECT_EQ(list_.Batches()[1].texture, &a);
  EXPECT_EQ(list_.Batches()[1].indexCount, 12u);
}

// Many submissions over few keys, textures interleaved: the drawn order is the stable sort of the
// submissions by key (ties keep submission order), and a batch joins only neighbours in that
// order that share texture and blend mode.
TEST_F(DrawListTest, SortingKeepsSubmissionOrderAcrossTexturesAndBatchesOnlyNeighbours) {
  Texture a(4, 4), b(4, 4);
  struct Submission {
    DrawSortKey key;
    const Texture* texture;
    // The 60 ids fit in one byte, and id / 255 rounds back to exactly the same id in the vertex
    // colour.
    std::uint8_t id;  // written into the red channel, to find the submission among the vertices
  };
  std::vector<Submission> submissions;
  for (int i = 0; i < 60; ++i) {
    // Submission 4, for example, has no texture and gets layer 28 % 3 = 1 and order 20 % 2 = 0.
    // There are six different keys with ten submissions each.
    const Texture* texture = i % 3 == 0 ? &a : i % 3 == 1 ? nullptr : &b;
    // Keys repeat, so most submissions tie with others; the order runs against submission.
    submissions.push_back(
        {{(7 * i) % 3, (5 * i) % 2, 0.0f}, texture, static_cast<std::uint8_t>(i)});
  }
  for (const Submission& s : submissions) {
    list_.SetSortKey(s.key);
    const Color tint{s.id / 255.0f, 0.0f, 0.0f, 1.0f};
    if (s.texture != nullptr) {
      list_.AddImage(*s.texture, {0, 0}, {1, 1}, tint);
    } else {
      list_.AddRect({0, 0}, {1, 1}, Fill::Solid(tint));
    }
  }
  list_.Finish();
  std::vector<Submission> expected = submissions;
  // The reference order, worked out apart from DrawList. Depth is left out because it is 0
  // throughout, and the sort must be stable so that equal keys stay in submission order.
  std::stable_sort(expected.begin(), expected.end(), [](const Submission& x, const Submission& y) {
    if (x.key.layer != y.key.layer) return x.key.layer < y.key.layer;
    return x.key.order < y.key.order;
  });
  // Every submission is two triangles: six indices.
  ASSERT_EQ(list_.Indices().size(), 6u * expected.size());
  std::size_t batch = 0;
  // One past the last index of the current batch. The loop below walks submissions and batches
  // together, both moving forward.
  std::uint32_t batchEnd = list_.Batches()[0].indexCount;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const auto at = static_cast<std::uint32_t>(6 * k);
    // The red channel holds the id, so this compares the submission actually drawn at this place
    // with the expected one.
    EXPECT_EQ(list_.Vertices()[list_.Indices()[at]].color.r, expected[k].id) << "position " << k;
    while (at >= batchEnd) {
      ++batch;
      // Guards the batch access on the next line if the batches end before the indices do.
      ASSERT_LT(batch, list_.Batches().size());
      batchEnd = list_.Batches()[batch].firstIndex + list_.Batches()[batch].indexCount;
    }
    EXPECT_EQ(list_.Batches()[batch].texture, expected[k].texture) << "position " << k;
  }
  // As few batches as the order allows: one per run of equal textures.
  std::size_t runs = 1;
  for (std::size_t k = 1; k < expected.size(); ++k) {
    // A run ends where the texture differs from the one before. Layer and texture both follow i %
    // 3 here, so the sorted order has three runs.
    runs += expected[k].texture != expected[k - 1].texture ? 1 : 0;
  }
  EXPECT_EQ(list_.Batches().size(), runs);
}

// Recording in local units stores the points themselves, and the recorded triangles added to a
// frame's list land where drawing the shape there directly puts them.
TEST_F(DrawListTest, LocalRecordingAddedLaterMatchesDirectDrawing) {
  DrawList recorder;
  // No letterbox is given, so points are kept as they are, without scaling or flipping, and one
  // unit counts as one pixel.
  recorder.BeginLocal();
  // The trailing numbers 3 here and 9 for the circle are repeated in the direct drawing below, so
  // both lists hold the same geometry although they are drawn at different scales.
  recorder.AddRoundedRect({-1, -1}, {2, 1}, 0.5f,
                          Fill::Linear(Color::kRed, Color::kBlue, {0, -1}, {0, 1}), 3);
  recorder.AddCircle({0.5f, 0}, 0.25f, Fill::Solid(Color::kGreen), 9);
  recorder.Finish();
  EXPECT_FLOAT_EQ(recorder.PixelsPerUnit(), 1.0f);
  glm::mat3 place(1.0f);
  // Scales by 10, then moves by (50, 100): the local corner (2, 1) becomes logical (70, 110),
  // which is output (70, 90).
  place[0][0] = place[1][1] = 10.0f;
  place[2] = glm::vec3(50, 100, 1);
  list_.PushTransform(place);
  // The recorded points pass through the current transform and the letterbox here, for the first
  // time.
  list_.AddTriangles(nullptr, recorder.Vertices(), recorder.Indices());
  list_.Finish();
  DrawList direct;
  direct.Begin(Letterbox::Fit({100, 200}, {100, 200}));
  direct.PushTransform(place);
  direct.AddRoundedRect({-1, -1}, {2, 1}, 0.5f,
                        Fill::Linear(Color::kRed, Color::kBlue, {0, -1}, {0, 1}), 3);
  direct.AddCircle({0.5f, 0}, 0.25f, Fill::Solid(Color::kGreen), 9);
  direct.Finish();
  // Equal counts are needed before the loop below reads both lists with one index.
  ASSERT_EQ(list_.Indices().size(), direct.Indices().size());
  for (std::size_t i = 0; i < direct.Indices().size(); ++i) {
    // Vertices are compared in drawing order, through the indices, so the two lists need not store
    // them in the same order.
    const DrawVertex& got = list_.Vertices()[list_.Indices()[i]];
    const DrawVertex& want = direct.Vertices()[direct.Indices()[i]];
    EXPECT_NEAR(got.position.x, want.position.x, 1e-4f) << i;
    EXPECT_NEAR(got.position.y, want.position.y, 1e-4f) << i;
    EXPECT_EQ(got.color, want.color) << i;
  }
}

TEST_F(DrawListTest, BatchIsOpaqueOnlyWhenEveryVertexIs) {
  list_.AddRect({0, 0}, {1, 1}, Fill::Solid(Color::kWhite));
  list_.Finish();
  ASSERT_EQ(list_.Batches().size(), 1u);
  EXPECT_TRUE(list_.Batches()[0].opaque);
  // Added without a new Begin, so the white rect is still there. Both rects share one batch, and
  // the end of the gradient with alpha 0 makes the whole batch count as not opaque.
  list_.AddRect({0, 0}, {1, 1}, Fill::Linear(Color::kWhite, Color::kClear, {0, 0}, {0, 1}));
  list_.Finish();
  ASSERT_EQ(list_.Batches().size(), 1u);
  EXPECT_FALSE(list_.Batches()[0].opaque);
}

TEST_F(DrawListTest, AddingAfterFinishIsDrawnToo) {
  list_.AddRect({0, 0}, {1, 1}, Fill::Solid(Color::kWhite));
  list_.Finish();
  // Layer -1 sorts before the white rect, so the second Finish has to sort old and new shapes
  // together and not just append the new ones.
  list_.SetSortKey({-1, 0, 0});
  list_.AddRect({0, 0}, {1, 1}, Fill::Solid(Color::kRed));
  list_.Finish();
  EXPECT_EQ(list_.Indices().size(), 12u);
  EXPECT_EQ(FirstDrawnColor(), (Rgba8{255, 0, 0, 255}));
}

TEST_F(DrawListTest, LinearGradientColoursVerticesAlongItsAxis) {
  list_.AddRect({0, 0}, {10, 100}, Fill::Linear(Color::kBlack, Color::kWhite, {0, 0}, {0, 100}));
  list_.Finish();
  for (const DrawVertex& v : list_.Vertices()) {
    // The rect covers logical y 0..100, output rows 200..100 (y flipped).
    const bool top = v.position.y < 150.0f;
    // Logical y 100 is the white end and lands on output row 100; y 0 is black and lands on row
    // 200. The vertices lie on the corners, so no values in between occur.
    EXPECT_EQ(v.color.r, top ? 255 : 0);
  }
}

TEST_F(DrawListTest, RadialGradientIsInnerAtTheCentreAndOuterOnTheRim) {
  list_.AddCircle({50, 50}, 20, Fill::Radial(Color::kWhite, Color::kBlack, {50, 50}, 20), 32);
  list_.Finish();
  int centres = 0;
  for (const DrawVertex& v : list_.Vertices()) {
    // The centre (50, 50) is at output (50, 200 - 50). Vertices are either on it or on the rim 20
    // away.
    const float distance = glm::length(v.position - glm::vec2(50, 150));
    if (distance < 1e-3f) {
      EXPECT_EQ(v.color.r, 255);
      ++centres;
    } else {
      EXPECT_NEAR(distance, 20.0f, 1e-3f);
      EXPECT_EQ(v.color.r, 0);
    }
  }
  // The circle has a single centre vertex shared by its triangles.
  EXPECT_EQ(centres, 1);
}

struct ShapeCase {
  const char* name;
  // Adds one shape to a list that has already begun; the test itself calls Finish.
  std::function<void(DrawList&)> add;
  float area;  // logical pixels
};

class DrawListShapes : public testing::TestWithParam<ShapeCase> {};

// Total triangle area, which catches wrong tessellation (gaps, overlaps, missing pieces).
TEST_P(DrawListShapes, CoverTheirArea) {
  DrawList list;
  // At scale 1 the area in output pixels equals the area in logical pixels.
  list.Begin(Letterbox::Fit({400, 400}, {400, 400}));
  GetParam().add(list);
  list.Finish();
  float area = 0.0f;
  const auto v = list.Vertices();
  const auto idx = list.Indices();
  // The bound i + 2 keeps the last read inside the indices.
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    // Half the cross product of two edges is the triangle's area. The absolute value makes winding
    // irrelevant and lets overlapping triangles add up instead of cancelling out.
    area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  // One percent leaves room for curves drawn as polygons: a regular polygon of 32 sides inside a
  // circle covers about 99.4% of it.
  EXPECT_NEAR(area, GetParam().area, GetParam().area * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DrawListShapes,
    testing::Values(
        ShapeCase{"rect",
                  [](DrawList& l) {
                    l.AddRect({10, 10}, {110, 60}, Fill::Solid(Color::kWhite));
                  },
                  5000.0f},
        ShapeCase{"circle",
                  [](DrawList& l) {
                    l.AddCircle({200, 200}, 100, Fill::Solid(Color::kWhite));
                  },
                  3.14159265f * 100 * 100},
        ShapeCase{"ellipse",
                  [](DrawList& l) {
                    l.AddEllipse({200, 200}, {100, 50}, Fill::Solid(Color::kWhite));
                  },
                  3.14159265f * 100 * 50},
        ShapeCase{"roundedRect",
                  [](DrawList& l) {
                    // The four corners together lose four squares of side 20 minus one full circle
                    // of radius 20, about 343 of the 20000.
                    l.AddRoundedRect({0, 0}, {200, 100}, 20, Fill::Solid(Color::kWhite), 16);
                  },
                  200.0f * 100 - (4 - 3.14159265f) * 20 * 20},
        ShapeCase{"roundedRectRadiusClamped",
                  [](DrawList& l) {
                    // A radius of 500 is limited to half the shorter side, 20. That leaves a
                    // middle part of 60 by 40 and two half circles, which together make one
                    // circle.
                    l.AddRoundedRect({0, 0}, {100, 40}, 500, Fill::Solid(Color::kWhite), 32);
                  },
                  60.0f * 40 + 3.14159265f * 20 * 20},
        ShapeCase{"triangle",
                  [](DrawList& l) {
                    const glm::vec2 pts[] = {{0, 0}, {100, 0}, {0, 100}};
                    l.AddConvexPolygon(pts, Fill::Solid(Color::kWhite));
                  },
                  5000.0f},
        ShapeCase{"line",
                  [](DrawList& l) {
                    // The width is the full thickness, and the ends add no length: 100 * 4 = 400.
                    l.AddLine({10, 10}, {110, 10}, 4, Fill::Solid(Color::kWhite));
                  },
                  400.0f},
        ShapeCase{"polylineRightAngle",
                  [](DrawList& l) {
                    // At a mitred corner the outer edge gains as much length as the inner edge
                    // loses, so each leg still counts as 100 * 10.
                    const glm::vec2 pts[] = {{0, 0}, {100, 0}, {100, 100}};
                    l.AddPolyline(pts, 10, Fill::Solid(Color::kWhite));
                  },
                  2000.0f},
        ShapeCase{"closedSquareOutline",
                  [](DrawList& l) {
                    const glm::vec2 pts[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
                    // The final true joins the last point to the first. The line is centred on its
                    // path, so the square grows by 5 outside and shrinks by 5 inside: 12100 - 8100
                    // = 4000.
                    l.AddPolyline(pts, 10, Fill::Solid(Color::kWhite), true);
                  },
                  110.0f * 110 - 90.0f * 90},
        ShapeCase{"rectOutline",
                  [](DrawList& l) {
                    // Unlike a polyline, this outline lies inside the rect, so the outer size
                    // stays 100 by 50 and the hole is 90 by 40.
                    l.AddRectOutline({0, 0}, {100, 50}, 5, Fill::Solid(Color::kWhite));
                  },
                  100.0f * 50 - 90.0f * 40},
        ShapeCase{"slicedImage",
                  [](DrawList& l) {
                    // Static because batches refer to the texture by pointer, and the list is
                    // still used after this lambda has returned.
                    static Texture texture(30, 30);
                    l.AddImageSliced(texture, {0, 0}, {200, 100}, {10, 10, 10, 10});
                  },
                  20000.0f}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(DrawListStrip, RepeatedPointsAreIgnored) {
  DrawList list;
  const StripPoint points[] = {{{0, 0}, 2, Color::kWhite},
                               {{0, 0}, 2, Color::kWhite},
                               {{10, 0}, 2, Color::kWhite},
                               {{10, 0}, 2, Color::kWhite}};
  list.AddStrip(points);
  // Dropping the two repeats leaves one segment from x 0 to x 10, which is two triangles.
  EXPECT_EQ(list.TriangleCount(), 2u);
  list.Begin(Letterbox{});
  // The first two points coincide, so there is no segment and nothing is drawn.
  list.AddStrip(std::span<const StripPoint>(points, 2));
  EXPECT_TRUE(list.Empty());
}

TEST(DrawListTriangles, RawTrianglesAreTransformedAndKeepColoursAndUvs) {
  DrawList list;
  list.Begin(Letterbox::Fit({100, 100}, {100, 100}));
  glm::mat3 move(1.0f);
  move[2] = glm::vec3(10, 20, 1);
  // Sets the current transform directly, with no push and so no pop to match.
  list.SetTransform(move);
  const DrawVertex vertices[] = {{{0, 0}, {1, 2, 3, 4}, {0.25f, 0.5f}},
                                 {{1, 0}, {5, 6, 7, 8}, {1, 0}},
                                 {{0, 1}, {9, 10, 11, 12}, {0, 1}}};
  const std::uint32_t indices[] = {0, 1, 2};
  list.AddTriangles(nullptr, vertices, indices);
  list.Finish();
  ASSERT_EQ(list.VertexCount(), 3u);
  // (0, 0) moves to (10, 20) and flips to 100 - 20 = 80. The third vertex is one unit higher, so
  // its output y is 79.
  EXPECT_EQ(list.Vertices()[0].position, glm::vec2(10, 80));
  EXPECT_EQ(list.Vertices()[2].position, glm::vec2(10, 79));
  EXPECT_EQ(list.Vertices()[1].color, (Rgba8{5, 6, 7, 8}));
  EXPECT_EQ(list.Vertices()[0].uv, glm::vec2(0.25f, 0.5f));
}

TEST(Fill, EvaluatesEachKind) {
  const Fill linear = Fill::Linear(Color::kBlack, Color::kWhite, {0, 0}, {10, 0});
  // Only the position along the axis counts: 5 of 10 gives one half, and y 99 has no effect.
  // Points before or past the ends take the end colours.
  EXPECT_EQ(linear.At({5, 99}), Color::Lerp(Color::kBlack, Color::kWhite, 0.5f));
  EXPECT_EQ(linear.At({-5, 0}), Color::kBlack);
  EXPECT_EQ(linear.At({50, 0}), Color::kWhite);
  const Fill radial = Fill::Radial(Color::kRed, Color::kBlue, {1, 1}, 2);
  EXPECT_EQ(radial.At({1, 1}), Color::kRed);
  // The point is 1 away from the centre with radius 2, so halfway; (9, 9) is well past the radius
  // and takes the outer colour.
  EXPECT_EQ(radial.At({1, 2}), Color::Lerp(Color::kRed, Color::kBlue, 0.5f));
  EXPECT_EQ(radial.At({9, 9}), Color::kBlue);
  EXPECT_EQ(Fill::Solid(Color::kGreen).At({3, 4}), Color::kGreen);
  // Tinting multiplies channel by channel, alpha included, so white turns into the tint itself.
  const Fill tinted = Fill::Solid(Color::kWhite).Tinted({0.5f, 1, 1, 0.25f});
  EXPECT_EQ(tinted.At({0, 0}), (Color{0.5f, 1, 1, 0.25f}));
}

TEST(Rgba8, ClampsAndRounds) {
  // Values are limited to 0..1 before scaling, and 0.5 * 255 = 127.5 rounds up to 128.
  EXPECT_EQ(Rgba8::From({-1.0f, 0.5f, 2.0f, 1.0f}), (Rgba8{0, 128, 255, 255}));
  EXPECT_EQ(Rgba8::From({0.2f, 0.0f, 0.0f, 0.0f}), (Rgba8{51, 0, 0, 0}));
}

}  // namespace
}  // namespace engine
