#pragma once

#include <string>

namespace engine {

// A loaded scene: a name and a build index. Objects belong to the scene that was active when
// they were created (children follow their root). The persistent scene ("DontDestroyOnLoad",
// build index -1) holds objects that survive scene loads.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }

 private:
  std::string name_;
  int buildIndex_;
};

}  // namespace engine
