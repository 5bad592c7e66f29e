/*
 * Pins down how delegates compare and how an event stores, calls and drops them. The delegate
 * cases come first because removal from an event, by value or by object and member, relies on the
 * equality they check. The event cases then follow a handler from Add, through the connection it
 * returns, to Raise and removal. The later ones change the list, destroy the event or throw while
 * a raise is running. Cases built on the fixture append one character per handler to a shared log,
 * so a single string comparison checks both which handlers ran and their order.
 */
#include "engine/core/Event.h"

#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

using engine::Connection;
using engine::Delegate;
using engine::Event;
using engine::EventSource;
using engine::ScopedConnection;

// Hit and Other share one signature, so delegates to them differ only in the member they name, not
// in type.
struct Counter {
    int hits = 0;
    int total = 0;
    void Hit() { ++hits; }
    void Other() { total += 100; }
    void Add(int v) { total += v; }
    int Get() const { return total; }
    int Twice(int v) const { return 2 * v; }
};

// Comes first in Derived and has both a virtual function and a field, so the Mixin part of a
// Derived starts at a different address from the object itself.
struct Base {
    virtual ~Base() = default;
    virtual std::string Speak() const { return "base"; }
    int baseField = 0;
};

struct Mixin {
    std::string Name() const { return "mixin"; }
    int mixinField = 0;
};

struct Derived : Base, Mixin {
    std::string Speak() const override { return "derived"; }
};

// FreeA adds 1 and FreeB adds 10, so the sum shows which of them ran. The count is global, so a
// test sets it to 0 before calling either.
int freeCalls = 0;
void FreeA() {
    ++freeCalls;
}
void FreeB() {
    freeCalls += 10;
}

// ---- Delegate identity ----

TEST(DelegateTest, BoundMemberEqualsSameObjectAndMemberOnly) {
    Counter a, b;
    using D = Delegate<void()>;
    const D first = D::Bind(&a, &Counter::Hit);
    const D second = D::Bind(&a, &Counter::Hit);
    EXPECT_EQ(first, second);
    // Equal delegates must hash alike, or a lookup in an unordered map would miss an existing key.
    EXPECT_EQ(std::hash<D>()(first), std::hash<D>()(second));
    EXPECT_NE(first, D::Bind(&b, &Counter::Hit));
    EXPECT_NE(first, D::Bind(&a, &Counter::Other));

    first();
    second();
    EXPECT_EQ(a.hits, 2);
    EXPECT_EQ(first.Target(), &a);
}

TEST(DelegateTest, ConstMembersBindToConstAndMutableObjects) {
    Counter c;
    c.total = 7;
    const Counter& view = c;
    using D = Delegate<int()>;
    const D fromConst = D::Bind(&view, &Counter::Get);
    const D fromMutable = D::Bind(&c, &Counter::Get);
    // Whether the object was reached through a const pointer is not part of a delegate's identity.
    EXPECT_EQ(fromConst, fromMutable);
    EXPECT_EQ(fromConst(), 7);

    const auto twice = Delegate<int(int)>::Bind(&c, &Counter::Twice);
    EXPECT_EQ(twice(21), 42);
}

TEST(DelegateTest, MemberOfSecondBaseIdentifiesTheSameSubobject) {
    Derived d;
    using D = Delegate<std::string()>;
    // The pointer to d has to be converted to its Mixin part before the call. If the unconverted
    // address were kept, this delegate would differ from the one bound through Mixin* below, and
    // removal by object and member could miss it.
    const D viaDerived = D::Bind(&d, &Mixin::Name);
    const D viaBase = D::Bind(static_cast<Mixin*>(&d), &Mixin::Name);
    EXPECT_EQ(viaDerived, viaBase);
    EXPECT_EQ(viaDerived.Target(), static_cast<const void*>(static_cast<Mixin*>(&d)));
    EXPECT_EQ(viaDerived(), "mixin");

    // A virtual member dispatches to the override.
    EXPECT_EQ(D::Bind(static_cast<Base*>(&d), &Base::Speak)(), "derived");
}

TEST(DelegateTest, FreeFunctionsCompareByFunction) {
    using D = Delegate<void()>;
    const D a1(&FreeA);
    const D a2(FreeA);
    const D b(&FreeB);
    EXPECT_EQ(a1, a2);
    EXPECT_NE(a1, b);
    // A free function has no object behind it, so the target is null although the delegate is not
    // empty.
    EXPECT_EQ(a1.Target(), nullptr);
    freeCalls = 0;
    a1();
    b();
    EXPECT_EQ(freeCalls, 11);
}

TEST(DelegateTest, EachLambdaDelegateHasItsOwnIdentityAndCopiesShareIt) {
    int calls = 0;
    auto body = [&calls] { ++calls; };
    using D = Delegate<void()>;
    // Closures have no equality of their own, so each construction from one makes a new identity,
    // even from the same body. Only copying the delegate keeps the identity.
    const D one(body);
    const D two(body);
    const D copy = one;
    EXPECT_NE(one, two);
    EXPECT_EQ(one, copy);
    EXPECT_EQ(std::hash<D>()(one), std::hash<D>()(copy));
    EXPECT_EQ(one.Target(), nullptr);

    // Wrapping the body in a std::function first makes no difference: the result is again a new
    // delegate. Both closures refer to the same counter, hence two calls in total.
    const D fromFunction{std::function<void()>(body)};
    EXPECT_NE(fromFunction, one);
    fromFunction();
    copy();
    EXPECT_EQ(calls, 2);
}

TEST(DelegateTest, EmptyDelegates) {
    using D = Delegate<void()>;
    const D none;
    const D null(nullptr);
    // An empty std::function gives an empty delegate, equal to a default one, instead of a filled
    // one that would fail only when called.
    const D emptyFunction(std::function<void()>{});
    EXPECT_FALSE(none);
    EXPECT_FALSE(emptyFunction);
    EXPECT_EQ(none, null);
    EXPECT_EQ(none, emptyFunction);
    EXPECT_TRUE(none == nullptr);
    EXPECT_THROW(none(), engine::NullReferenceException);

    // A null object is refused when binding, so the error shows up where the mistake is made and
    // not at some later call.
    Counter* missing = nullptr;
    EXPECT_THROW(D::Bind(missing, &Counter::Hit), engine::ArgumentNullException);
}

TEST(DelegateTest, WorksAsMapKey) {
    Counter a, b;
    using D = Delegate<void(int)>;
    std::unordered_map<D, std::string> names;
    names[D::Bind(&a, &Counter::Add)] = "a";
    names[D::Bind(&b, &Counter::Add)] = "b";
    // This delegate equals the first key, so the entry is overwritten and the map stays at two.
    names[D::Bind(&a, &Counter::Add)] = "a again";
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names.at(D::Bind(&a, &Counter::Add)), "a again");
    EXPECT_EQ(names.count(D([](int) {})), 0u);
}

// ---- Event ----

template <class E>
concept CanRaise = requires(E e) {
    e.Raise(1);
};

// Records which handler ran, in order.
struct EventFixture : ::testing::Test {
    std::string log;
    Event<> event;
    // Each call returns a delegate with a new identity, even for the same character. A test that
    // wants to remove a handler by value must keep the one it added.
    Delegate<void()> Mark(char c) {
        return Delegate<void()>([this, c] { log += c; });
    }
};

TEST_F(EventFixture, RaisesInOrderAndNothingWithoutListeners) {
    EXPECT_FALSE(event.HasListeners());
    EXPECT_EQ(event.Count(), 0u);
    event.Raise();
    EXPECT_EQ(log, "");

    event.Add(Mark('a'));
    event.Add(Mark('b'));
    event.Add(Mark('c'));
    EXPECT_TRUE(event.HasListeners());
    EXPECT_EQ(event.Count(), 3u);
    event();
    EXPECT_EQ(log, "abc");

    event.Clear();
    EXPECT_FALSE(event.HasListeners());
    event.Raise();
    EXPECT_EQ(log, "abc");
}

TEST_F(EventFixture, RemoveTakesOutTheLastMatchingEntry) {
    const auto a = Mark('a');
    event.Add(a);
    event.Add(Mark('b'));
    event.Add(a);
    // The list is a, b, a. Taking out the last match leaves a, b and logs "ab"; taking out the
    // first would log "ba".
    EXPECT_TRUE(event.Remove(a));
    event.Raise();
    EXPECT_EQ(log, "ab");

    EXPECT_TRUE(event.Remove(a));
    EXPECT_FALSE(event.Remove(a));
    EXPECT_FALSE(event.Remove(Mark('b')));  // an equal-looking lambda is another delegate
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventFixture, ConnectionsDisconnectTheirOwnEntryOnly) {
    const auto a = Mark('a');
    Connection first = event.Add(a);
    Connection second = event.Add(a);  // the same delegate twice: two entries, two connections
    EXPECT_TRUE(event.Add(Delegate<void()>{}).Connected() == false) << "an empty handler is not added";
    EXPECT_EQ(event.Count(), 2u);

    first.Disconnect();
    EXPECT_FALSE(first.Connected());
    EXPECT_TRUE(second.Connected());
    first.Disconnect();  // twice: nothing more goes
    event.Raise();
    // One of the two equal entries is left, so the repeated disconnect did not take the second one
    // with it.
    EXPECT_EQ(log, "a");

    {
        ScopedConnection scoped = event.Add(Mark('s'));
        event.Raise();
    }
    event.Raise();
    // The raise inside the block adds "as" to the earlier "a", and the one after it adds only "a",
    // since leaving the block removed the scoped handler.
    EXPECT_EQ(log, "aasa");

    event.Clear();
    EXPECT_FALSE(second.Connected()) << "a cleared entry reads as disconnected";
}

TEST_F(EventFixture, ScopedConnectionMovesAndReassignsWithoutLeaks) {
    ScopedConnection held = event.Add(Mark('a'));
    ScopedConnection moved = std::move(held);
    EXPECT_FALSE(held.Connected());
    EXPECT_TRUE(moved.Connected());
    moved = event.Add(Mark('b'));  // the old handler goes when the new one is assigned
    event.Raise();
    EXPECT_EQ(log, "b");

    const ScopedConnection copy(moved);  // a copy holds nothing: the handler belongs to the original
    EXPECT_FALSE(copy.Connected());
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, ConnectionOutlivingItsEventIsHarmless) {
    // Both are declared outside the block so that they outlive the event they connect to.
    Connection plain;
    ScopedConnection scoped;
    {
        Event<int> shortLived;
        plain = shortLived.Add([](int) {});
        scoped = shortLived.Add([](int) {});
        EXPECT_TRUE(plain.Connected());
    }
    EXPECT_FALSE(plain.Connected());
    EXPECT_FALSE(scoped.Connected());
    plain.Disconnect();  // no event behind it: nothing happens (checked by the address sanitizer)
}

TEST(EventTest, MovedEventKeepsItsHandlersAndConnectionsFollowIt) {
    int hits = 0;
    Event<> original;
    Connection link = original.Add([&hits] { ++hits; });
    // The link was made from the original, yet it must find its entry in the event that now holds
    // it.
    Event<> moved = std::move(original);
    moved.Raise();
    EXPECT_EQ(hits, 1);
    link.Disconnect();
    EXPECT_FALSE(moved.HasListeners());
}

TEST(EventTest, AddAndRemoveByObjectAndMember) {
    Counter a, b;
    Event<int> changed;
    changed.Add(&a, &Counter::Add);
    changed.Add(&b, &Counter::Add);
    changed.Raise(5);
    EXPECT_EQ(a.total, 5);
    EXPECT_EQ(b.total, 5);

    Counter stranger;
    EXPECT_FALSE(changed.Remove(&stranger, &Counter::Add));
    Event<> pinged;
    pinged.Add(&a, &Counter::Hit);
    EXPECT_FALSE(pinged.Remove(&a, &Counter::Other)) << "same object, another member";
    EXPECT_TRUE(pinged.Remove(&a, &Counter::Hit));
    EXPECT_TRUE(changed.Remove(&a, &Counter::Add));
    changed.Raise(1);
    EXPECT_EQ(a.total, 5);
    EXPECT_EQ(b.total, 6);
}

TEST(EventTest, SourceAddsAndRemovesButOnlyTheOwnerRaises) {
    // The first half shows that the concept can be met at all; without it, the second half could
    // pass for the wrong reason.
    static_assert(CanRaise<Event<int>> && !CanRaise<EventSource<int>>, "a source cannot raise");
    Counter c;
    Event<int> owned;
    const EventSource<int> source = owned.Source();
    ScopedConnection link = source.Add(&c, &Counter::Add);
    EXPECT_TRUE(source.HasListeners());
    owned.Raise(4);
    EXPECT_EQ(c.total, 4);
    // The entry is removed by object and member, not through the link, and the link still has to
    // notice.
    EXPECT_TRUE(source.Remove(&c, &Counter::Add));
    EXPECT_FALSE(link.Connected());
    EXPECT_EQ(source.Count(), 0u);
}

TEST_F(EventFixture, RemovalDuringRaiseAppliesFromTheNextRaise) {
    // 'a' disconnects itself and the later 'b'; its captured state must survive its own removal.
    auto payload = std::make_shared<std::string>("payload that lives on the heap");
    // Declared before the handler because it captures them by reference; both are assigned before
    // the first raise.
    Connection a, b;
    a = event.Add([this, &a, &b, payload] {
        a.Disconnect();
        b.Disconnect();
        log += payload->substr(0, 1);
    });
    // Leaves the handler's own capture as the only owner of the string. The handler reads it after
    // disconnecting itself, so the raise must keep the running handler alive.
    payload.reset();
    b = event.Add(Mark('b'));
    event.Add(Mark('c'));

    event.Raise();
    EXPECT_EQ(log, "pbc");  // the snapshot still held 'b'
    log.clear();
    event.Raise();
    EXPECT_EQ(log, "c");
}

TEST_F(EventFixture, AdditionDuringRaiseAppliesFromTheNextRaise) {
    event.Add([this] { event.Add(Mark('n')); });
    event.Raise();
    EXPECT_EQ(log, "");
    // Now the handler added by the first raise runs and logs one 'n'. The second one, added during
    // this raise, waits in turn.
    event.Raise();
    EXPECT_EQ(log, "n");
}

TEST(EventTest, HandlerMayDestroyTheEventBeingRaised) {
    auto owned = std::make_unique<Event<>>();
    std::string log;
    Connection later;
    owned->Add([&owned, &log, &later] {
        // Destroys the event while its Raise is still on the stack. The captures used below, and
        // the handler after this one, must outlive it.
        owned.reset();
        later.Disconnect();  // its event is gone: a no-op
        log += '1';
    });
    later = owned->Add([&log] { log += '2'; });
    owned->Raise();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(log, "12");
}

TEST_F(EventFixture, ExceptionFromHandlerPropagatesAndStopsTheRaise) {
    event.Add(Mark('a'));
    event.Add([] { throw std::runtime_error("handler failed"); });
    event.Add(Mark('c'));
    try {
        event.Raise();
        FAIL() << "expected the handler's exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "handler failed");
    }
    EXPECT_EQ(log, "a");
    // The throw ends only that raise; all three handlers stay in the list, including the one that
    // threw.
    EXPECT_EQ(event.Count(), 3u);
}

TEST(EventTest, ArgumentsReachEveryHandlerAndACopyStartsEmpty) {
    Event<const std::string&, int> said;
    std::string heard;
    said.Add([&heard](const std::string& text, int times) {
        for (int i = 0; i < times; ++i) heard += text;
    });
    Event<const std::string&, int> copy = said;
    EXPECT_FALSE(copy.HasListeners()) << "handlers were added for the original";
    copy.Add([&heard](const std::string& text, int) { heard += "[" + text + "]"; });
    EXPECT_EQ(said.Count(), 1u);
    said.Raise("ho", 2);
    copy.Raise("hi", 1);
    // The original's handler writes "ho" twice. The copy's handler ignores the count and writes
    // "[hi]" once, so neither event called the other's handler.
    EXPECT_EQ(heard, "hoho[hi]");
}

}  // namespace
