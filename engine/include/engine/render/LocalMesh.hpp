#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/DrawList.hpp"

namespace engine {

// Untextured triangles in a renderer's local units, tessellated once and kept between frames, so
// a shape that does not change costs one transform per vertex a frame instead of its curves,
// gradients and colour conversions. The owner records with the DrawList's Add* helpers and
// decides when its inputs changed (and records again):
//
//   if (!mesh.Matches(key)) { DrawList& r = mesh.Record(); r.AddCircle(...); mesh.Keep(key); }
//   mesh.AddTo(list);
//
// Recording uses one list shared by every mesh (main thread only); only the vertices and indices
// are kept. Texture-free geometry only: a textured submission is a programming error.
class LocalMesh {
 public:
  // The shared recording list, emptied and set to local units (DrawList::BeginLocal).
  DrawList& Record();
  // Keeps what was recorded since Record().
  void Keep();
  // Makes room for what was recorded since Record() without keeping it, so that recording
  // anything up to that size later does not allocate.
  void ReserveRecorded();

  // Adds the kept triangles to `list` under its current transform, sort key and blend mode.
  void AddTo(DrawList& list) const;

  void Clear();
  bool Empty() const { return indices_.empty(); }
  std::size_t VertexCount() const { return vertices_.size(); }
  // Vertices the kept storage holds without growing.
  std::size_t VertexCapacity() const { return vertices_.capacity(); }
  std::span<const DrawVertex> Vertices() const { return vertices_; }
  // How many times the mesh was recorded (a cache that misses every frame shows here).
  std::uint64_t Builds() const { return builds_; }

 private:
  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::uint64_t builds_ = 0;
};

// A LocalMesh with the inputs it was built from: `Key` is any type with ==, holding everything
// the geometry and colours depend on.
template <typename Key>
class KeyedMesh {
 public:
  // True when a mesh is kept for exactly these inputs.
  bool Matches(const Key& key) const { return valid_ && key_ == key; }
  DrawList& Record() { return mesh_.Record(); }
  void Keep(const Key& key) {
    mesh_.Keep();
    key_ = key;
    valid_ = true;
  }
  void ReserveRecorded() { mesh_.ReserveRecorded(); }
  void Invalidate() { valid_ = false; }
  void AddTo(DrawList& list) const { mesh_.AddTo(list); }
  const LocalMesh& Mesh() const { return mesh_; }

 private:
  LocalMesh mesh_;
  Key key_{};
  bool valid_ = false;
};

}  // namespace engine
