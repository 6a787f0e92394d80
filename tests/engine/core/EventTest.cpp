/*
 * Pins down how Event keeps and runs its list of handlers. A handler is added with a target and
 * method, with a target and integer tag, or as a bare callable, and the first two kinds can be
 * removed again by the same pair. Invoke runs the handlers in the order they were added, and an
 * event with a result type returns the last one's result. Two parameterised suites cover edits
 * made before a call and edits made by a handler during one; the single tests cover identity,
 * arguments, results, nesting and copies.
 */
#include "engine/core/Event.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Handlers that append "<name>.<method>" to a shared log when called.
struct Recorder {
  std::string name;
  // Not owned. Both recorders of the fixture point at one log, so it shows the order of calls
  // across targets.
  std::vector<std::string>* log;

  void First() { log->push_back(name + ".First"); }
  void Second() { log->push_back(name + ".Second"); }
  void Peek() const { log->push_back(name + ".Peek"); }
};

enum class Op { Add, Remove, Assign };
enum class Who { R1, R2 };
enum class Method { First, Second };

struct Step {
  Op op;
  Who who;
  Method method;
};

struct ListCase {
  const char* name;
  std::vector<Step> steps;
  // Also gives the expected handler count and emptiness, since each handler left in the list logs
  // one entry.
  std::vector<std::string> expectedCalls;
};

class EventListTest : public ::testing::TestWithParam<ListCase> {
 protected:
  void Apply(Event<void()>& event, const Step& step) {
    Recorder* target = step.who == Who::R1 ? &r1 : &r2;
    // Both methods have the same signature, so one member pointer can stand for either, and Add
    // and Remove get an identical target and method pair.
    void (Recorder::*method)() =
        step.method == Method::First ? &Recorder::First : &Recorder::Second;
    switch (step.op) {
      case Op::Add:
        event.Add(target, method);
        break;
      case Op::Remove:
        event.Remove(target, method);
        break;
      case Op::Assign:
        event.Assign(target, method);
        break;
    }
  }

  std::vector<std::string> log;
  Recorder r1{"r1", &log};
  Recorder r2{"r2", &log};
};

TEST_P(EventListTest, InvokesTheHandlersLeftByTheOperations) {
  const ListCase& c = GetParam();
  Event<void()> event;
  for (const Step& step : c.steps) Apply(event, step);

  event.Invoke();

  EXPECT_EQ(log, c.expectedCalls);
  EXPECT_EQ(event.Count(), c.expectedCalls.size());
  EXPECT_EQ(event.Empty(), c.expectedCalls.empty());
}

// In RemoveTakesTheLastMatch the list is r1.First, r1.Second, r1.First, r2.First, and removal
// takes the third entry. Taking the first match instead would leave r1.Second, r1.First, r2.First,
// so the case tells the two rules apart. The generator makes each case name part of the test's
// name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, EventListTest,
    ::testing::Values(
        ListCase{"AddAppendsInOrder",
                 {{Op::Add, Who::R1, Method::First}, {Op::Add, Who::R2, Method::Second}},
                 {"r1.First", "r2.Second"}},
        ListCase{"DuplicateAddRunsTwice",
                 {{Op::Add, Who::R1, Method::First}, {Op::Add, Who::R1, Method::First}},
                 {"r1.First", "r1.First"}},
        ListCase{"RemoveTakesOneCopyOfADuplicate",
                 {{Op::Add, Who::R1, Method::First},
                  {Op::Add, Who::R1, Method::First},
                  {Op::Remove, Who::R1, Method::First}},
                 {"r1.First"}},
        ListCase{"RemoveTakesTheLastMatch",
                 {{Op::Add, Who::R1, Method::First},
                  {Op::Add, Who::R1, Method::Second},
                  {Op::Add, Who::R1, Method::First},
                  {Op::Add, Who::R2, Method::First},
                  {Op::Remove, Who::R1, Method::First}},
                 {"r1.First", "r1.Second", "r2.First"}},
        ListCase{"RemoveNeedsTheSameTarget",
                 {{Op::Add, Who::R1, Method::First},
                  {Op::Add, Who::R2, Method::First},
                  {Op::Remove, Who::R2, Method::First}},
                 {"r1.First"}},
        ListCase{"RemoveNeedsTheSameMethod",
                 {{Op::Add, Who::R1, Method::First},
                  {Op::Add, Who::R1, Method::Second},
                  {Op::Remove, Who::R1, Method::First}},
                 {"r1.Second"}},
        ListCase{"RemoveAbsentLeavesTheListUnchanged",
                 {{Op::Add, Who::R1, Method::First},
                  {Op::Add, Who::R1, Method::Second},
                  {Op::Remove, Who::R2, Method::Second}},
                 {"r1.First", "r1.Second"}},
        ListCase{"RemoveFromEmptyStaysEmpty", {{Op::Remove, Who::R1, Method::First}}, {}},
        ListCase{"RemovingTheOnlyHandlerEmptiesTheList",
                 {{Op::Add, Who::R1, Method::First}, {Op::Remove, Who::R1, Method::First}},
                 {}},
        ListCase{"AssignReplacesEverything",
                 {{Op::Add, Who::R1, Method::First},
                  {Op::Add, Who::R1, Method::Second},
                  {Op::Assign, Who::R2, Method::First}},
                 {"r2.First"}},
        ListCase{"AddAfterAssignAppends",
                 {{Op::Assign, Who::R1, Method::First}, {Op::Add, Who::R2, Method::Second}},
                 {"r1.First", "r2.Second"}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(EventTest, ConstMethodsAndInheritedMethodsHaveAStableIdentity) {
  struct Base {
    int* calls;
    void Hit() { ++*calls; }
  };
  struct Derived : Base {};

  int calls = 0;
  std::vector<std::string> log;
  // Const, so only a const method can be bound to it.
  const Recorder watcher{"w", &log};
  Derived derived{{&calls}};

  Event<void()> event;
  event.Add(&watcher, &Recorder::Peek);
  event.Add(&derived, &Derived::Hit);
  event.Invoke();
  EXPECT_THAT(log, ElementsAre("w.Peek"));
  EXPECT_EQ(calls, 1);

  event.Remove(&watcher, &Recorder::Peek);
  // Hit is declared in Base, so &Derived::Hit has the same type and value as &Base::Hit, and
  // removal through one name finds the handler added through the other.
  event.Remove(&derived, &Base::Hit);
  EXPECT_TRUE(event.Empty());
}

TEST(EventTest, TaggedHandlersAreRemovedByTargetAndTag) {
  std::vector<std::string> log;
  int owner = 0;
  int other = 0;
  Event<void()> event;
  event.Add(&owner, 1, [&] { log.push_back("owner/1 first"); });
  event.Add(&owner, 2, [&] { log.push_back("owner/2"); });
  event.Add(&owner, 1, [&] { log.push_back("owner/1 second"); });
  event.Add(&other, 1, [&] { log.push_back("other/1"); });

  // Two handlers share this target and tag; the later one goes and the first stays.
  event.Remove(&owner, 1);
  event.Remove(&owner, 3);  // absent tag
  event.Remove(&other, 2);  // tag of another target
  event.Invoke();

  EXPECT_THAT(log, ElementsAre("owner/1 first", "owner/2", "other/1"));
}

TEST(EventTest, AnonymousHandlersLeaveOnlyThroughAssignOrClear) {
  int calls = 0;
  Event<void()> event;
  event.Add([&] { ++calls; });
  event.Add([&] { ++calls; });
  // A null target with tag 0 must not match handlers that were added without any identity.
  event.Remove(nullptr, 0);
  EXPECT_EQ(event.Count(), 2u);

  event.Clear();
  EXPECT_TRUE(event.Empty());
  EXPECT_EQ(event.Count(), 0u);
  event.Invoke();
  EXPECT_EQ(calls, 0);

  event.Add([&] { ++calls; });
  // Replaces the handler added just before, so the call gives 10 and not 11.
  event.Assign([&] { calls += 10; });
  event.Invoke();
  EXPECT_EQ(calls, 10);
}

TEST(EventTest, AnEmptyCallableIsNoHandler) {
  Event<void()> event;
  // Calling an empty std::function throws std::bad_function_call, so it must not enter the list.
  event.Add(std::function<void()>{});
  EXPECT_TRUE(event.Empty());

  event.Add([] {});
  // Assigning an empty callable still drops the old handler, leaving nothing.
  event.Assign(std::function<void()>{});
  EXPECT_TRUE(event.Empty());
}

TEST(EventTest, EveryHandlerReceivesTheSameArguments) {
  std::vector<std::string> seen;
  Event<void(int, const std::string&)> event;
  event.Add([&](int n, const std::string& s) { seen.push_back(std::to_string(n) + s); });
  event.Add([&](int n, const std::string& s) { seen.push_back(s + std::to_string(n)); });

  event.Invoke(7, "x");

  EXPECT_THAT(seen, ElementsAre("7x", "x7"));
}

// Member handlers are called through the identity they are stored with; one taking its
// argument by value must not leave the next handler a moved-from value.
TEST(EventTest, MemberHandlersTakingValuesEachGetTheCallersArgument) {
  struct Sink {
    std::vector<std::string> got;
    // Moves out of its parameter, which would spoil the string for the next handler if each call
    // did not get a copy of its own.
    void Take(std::string s) { got.push_back(std::move(s)); }
  };
  Sink a, b;
  Event<void(std::string)> event;
  event.Add(&a, &Sink::Take);
  event.Add(&b, &Sink::Take);
  event.Add(&a, &Sink::Take);

  event.Invoke(std::string(40, 'x'));
  // Takes one of the two entries for a, so the next call reaches a once and it ends with three
  // strings.
  event.Remove(&a, &Sink::Take);
  event.Invoke("y");

  EXPECT_THAT(a.got, ElementsAre(std::string(40, 'x'), std::string(40, 'x'), "y"));
  EXPECT_THAT(b.got, ElementsAre(std::string(40, 'x'), "y"));
}

TEST(EventTest, ProviderCallsEveryHandlerAndReturnsTheLastResult) {
  std::vector<int> called;
  Event<int(int)> provider;
  provider.Add([&](int x) {
    called.push_back(1);
    return x + 1;
  });
  provider.Add([&](int x) {
    called.push_back(2);
    return x + 2;
  });

  // Both handlers run with 10, giving 11 and 12; the first result is discarded.
  EXPECT_EQ(provider.Invoke(10), 12);
  EXPECT_THAT(called, ElementsAre(1, 2));

  provider.Assign([](int x) { return x * 3; });
  EXPECT_EQ(provider.Invoke(10), 30);
}

// With no handler to ask, the result is the type's value-initialised one: zero, false, an empty
// string or a null pointer.
TEST(EventTest, EmptyProviderReturnsTheValueInitialisedResult) {
  struct Manager {};
  EXPECT_EQ(Event<int()>().Invoke(), 0);
  EXPECT_EQ(Event<float(int)>().Invoke(3), 0.0f);
  EXPECT_EQ(Event<bool()>().Invoke(), false);
  EXPECT_EQ(Event<std::string()>().Invoke(), "");
  EXPECT_EQ(Event<Manager*()>().Invoke(), nullptr);
}

// A handler that changes the list it is invoked from: the running invocation still calls the
// handlers present when it started; the change shows from the next invocation on.
enum class Mutation { AddThird, RemoveSecond, RemoveSelf, Assign, Clear };

struct MutationCase {
  const char* name;
  Mutation mutation;
  // Calls logged by the second Invoke, once the change has taken effect; the first Invoke must log
  // "first" and "second" in every case.
  std::vector<std::string> secondCall;
};

class EventMutationTest : public ::testing::TestWithParam<MutationCase> {};

TEST_P(EventMutationTest, InvokeUsesTheListAsItWasWhenTheCallStarted) {
  const MutationCase& c = GetParam();
  std::vector<std::string> log;
  Event<void()> event;
  int owner = 0;
  // Limits the change to the first Invoke. Without it the second Invoke would change the list
  // again, and AddThird would go on adding copies.
  bool mutated = false;
  const auto third = [&log] { log.push_back("third"); };

  event.Add(&owner, 1, [&] {
    if (!mutated) {
      mutated = true;
      switch (c.mutation) {
        case Mutation::AddThird:
          event.Add(&owner, 3, third);
          break;
        case Mutation::RemoveSecond:
          event.Remove(&owner, 2);
          break;
        case Mutation::RemoveSelf:
          event.Remove(&owner, 1);
          break;
        case Mutation::Assign:
          // Replaces the list while one of its handlers is still running, so the invocation must
          // keep that handler alive until it returns.
          event.Assign(&owner, 3, third);
          break;
        case Mutation::Clear:
          event.Clear();
          break;
      }
    }
    // Runs after the list that held this handler may have been released.
    log.push_back("first");
  });
  event.Add(&owner, 2, [&log] { log.push_back("second"); });

  event.Invoke();
  // Holds even where the change took the second handler off the list before its turn came.
  EXPECT_THAT(log, ElementsAre("first", "second"));

  log.clear();
  event.Invoke();
  EXPECT_EQ(log, c.secondCall);
}

INSTANTIATE_TEST_SUITE_P(
    DuringInvoke, EventMutationTest,
    ::testing::Values(MutationCase{"AddThird", Mutation::AddThird, {"first", "second", "third"}},
                      MutationCase{"RemoveSecond", Mutation::RemoveSecond, {"first"}},
                      MutationCase{"RemoveSelf", Mutation::RemoveSelf, {"second"}},
                      MutationCase{"Assign", Mutation::Assign, {"third"}},
                      MutationCase{"Clear", Mutation::Clear, {}}),
    [](const ::testing::TestParamInfo<MutationCase>& info) {
      return std::string(info.param.name);
    });

TEST(EventTest, NestedInvokeFromAHandlerSeesTheCurrentList) {
  std::vector<std::string> log;
  Event<void()> event;
  int owner = 0;
  int depth = 0;
  event.Add(&owner, 1, [&] {
    log.push_back("outer" + std::to_string(depth));
    // Tests the old depth and then raises it: the outer run sees 0 and calls Invoke again, the
    // nested run sees 1 and stops, so the recursion is one level deep.
    if (depth++ == 0) {
      event.Add(&owner, 2, [&] { log.push_back("late"); });
      event.Invoke();
    }
  });

  event.Invoke();

  // The nested call starts after the Add and so includes the new handler; the outer call does not.
  EXPECT_THAT(log, ElementsAre("outer0", "outer1", "late"));
}

TEST(EventTest, CopiesAreIndependent) {
  int calls = 0;
  Event<void()> original;
  original.Add([&] { ++calls; });
  Event<void()> copy = original;
  copy.Add([&] { calls += 100; });
  // Clears after copying, so a shared list would leave the copy with nothing to call; the copy
  // instead gives 1 + 100 = 101.
  original.Clear();

  original.Invoke();
  EXPECT_EQ(calls, 0);
  copy.Invoke();
  EXPECT_EQ(calls, 101);
}

}  // namespace
}  // namespace engine
