/*
 * Keeps recorded triangles so they can be added to draw lists again without being rebuilt. Call
 * Record, draw into the list it returns, then call Keep to copy the result. The recording list is
 * shared by all meshes, so one recording must be kept before the next begins.
 */
#include "engine/render/LocalMesh.hpp"

#include <cassert>

namespace engine {
namespace {

DrawList& Recorder() {
  static DrawList list;
  return list;
}

}  // namespace

DrawList& LocalMesh::Record() {
  DrawList& list = Recorder();
  list.BeginLocal();
  return list;
}

void LocalMesh::Keep() {
  DrawList& list = Recorder();
  list.Finish();
  const auto vertices = list.Vertices();
  const auto indices = list.Indices();
  for ([[maybe_unused]] const DrawList::Batch& batch : list.Batches()) {
    // AddTo passes a null texture for the whole mesh, so a textured batch would lose its texture.
    assert(batch.texture == nullptr && "LocalMesh keeps untextured geometry only");
  }
  vertices_.assign(vertices.begin(), vertices.end());
  indices_.assign(indices.begin(), indices.end());
  ++builds_;
}

void LocalMesh::ReserveRecorded() {
  DrawList& list = Recorder();
  list.Finish();
  vertices_.reserve(list.Vertices().size());
  indices_.reserve(list.Indices().size());
}

void LocalMesh::AddTo(DrawList& list) const {
  list.AddTriangles(nullptr, vertices_, indices_);
}

void LocalMesh::Clear() {
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
