#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "support/EngineFixture.hpp"

namespace physics_test {

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// One contact callback as a component received it.
struct ContactCall {
  std::string receiver;  // "<object>.<probe>"
  ContactKind kind;
  std::string other;  // the other collider's object

  bool operator==(const ContactCall&) const = default;
};

inline void PrintTo(const ContactCall& c, std::ostream* os) {
  static const char* const kNames[] = {"TriggerEnter", "TriggerExit", "CollisionEnter",
                                       "CollisionExit"};
  *os << c.receiver << " " << kNames[static_cast<int>(c.kind)] << " " << c.other;
}

// Records every contact callback into a shared list and can run a hook on each.
class ContactProbe : public engine::Component {
 public:
  ContactProbe(std::string name, std::vector<ContactCall>& log)
      : name_(std::move(name)), log_(log) {}
  std::function<void(ContactKind, engine::Collider2D&)> hook;

  void OnTriggerEnter2D(engine::Collider2D& other) override {
    Note(ContactKind::TriggerEnter, other);
  }
  void OnTriggerExit2D(engine::Collider2D& other) override {
    Note(ContactKind::TriggerExit, other);
  }
  void OnCollisionEnter2D(engine::Collider2D& other) override {
    Note(ContactKind::CollisionEnter, other);
  }
  void OnCollisionExit2D(engine::Collider2D& other) override {
    Note(ContactKind::CollisionExit, other);
  }

 private:
  void Note(ContactKind kind, engine::Collider2D& other) {
    log_.push_back({gameObject().Name() + "." + name_, kind, other.gameObject().Name()});
    if (hook) hook(kind, other);
  }
  std::string name_;
  std::vector<ContactCall>& log_;
};

// An engine with a 2D physics world; frames of 0.02 s make exactly one physics step each.
class PhysicsFixture : public testing_support::EngineFixture {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    EngineFixture::SetUp();
    physics_ = &Eng().AddSystem<engine::PhysicsWorld2D>();
  }

  engine::PhysicsWorld2D& Physics() { return *physics_; }
  void Steps(int n) { Frames(n, kStep); }

  // A circle collider (optionally a trigger) at `position`, on a body of `type` unless `type`
  // is Static with `ownBody` false (then the collider gets its own static body).
  engine::GameObject& Circle(const std::string& name, glm::vec2 position, float radius,
                             engine::Rigidbody2D::BodyType type, bool trigger = false,
                             bool withBody = true) {
    auto& go = engine::GameObject::Create(name);
    go.transform().SetPosition({position.x, position.y, 0.0f});
    if (withBody) go.AddComponent<engine::Rigidbody2D>().SetType(type);
    go.AddComponent<engine::CircleCollider2D>(radius).SetTrigger(trigger);
    return go;
  }
  // A dynamic circle without gravity, so it stays where it is put.
  engine::GameObject& Floating(const std::string& name, glm::vec2 position, float radius,
                               bool trigger = false) {
    auto& go = Circle(name, position, radius, engine::Rigidbody2D::BodyType::Dynamic, trigger);
    go.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    return go;
  }
  // A trigger circle with a static body of its own.
  engine::GameObject& Zone(const std::string& name, glm::vec2 position, float radius) {
    return Circle(name, position, radius, engine::Rigidbody2D::BodyType::Static, true, false);
  }
  ContactProbe& Probe(engine::GameObject& go, const std::string& name) {
    return go.AddComponent<ContactProbe>(name, log_);
  }

  std::size_t Count(const std::string& receiver, ContactKind kind, const std::string& other) const {
    std::size_t n = 0;
    for (const ContactCall& c : log_) {
      if (c.receiver == receiver && c.kind == kind && c.other == other) ++n;
    }
    return n;
  }

  std::vector<ContactCall> log_;

 private:
  engine::PhysicsWorld2D* physics_ = nullptr;
};

}  // namespace physics_test
