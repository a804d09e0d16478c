#pragma once
// The rows of typed property access. Per class and value type an accessor
// holds a constant table of rows {id, set, get}; each set and get is a plain
// function made from the class's own node operations by one of the patterns
// below, and a null one answers false for its id. XServes names such a table
// and where the operation sends the ids the table does not hold; the
// accessor's dispatch (PropertyTableAccessor.h) does the rest.
//
// Writing rows: the pattern's template arguments are the node operations, and
// the row's type supplies the node class and the value type, e.g.
//   inline constexpr XTypedRow<XIkChain, float> kIkChainFloats[] = {
//       {5, &SetBy<&XIkChain::SetWeight>, &GetBy<&XIkChain::GetWeight>}, ...};
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <type_traits>

#include "Array.h"
#include "Base.h"
#include "Logger.h"

namespace VRQ {

template <class Node, class Value>
struct XTypedRow {
    using NodeClass = Node;
    using ValueType = Value;
    int32_t id;
    bool (*set)(Node& node, const Value& value);
    bool (*get)(Node& node, Value& out);
};

// Where a typed operation sends an id its rows do not hold.
struct XToParent {};  // the same operation of the parent accessor class
struct XToNowhere {}; // nowhere: the operation answers false
template <class Ancestor>
struct XToAncestor {}; // the same operation of a further ancestor accessor class

// One value type's rows of an accessor class and its policy for other ids.
template <const auto& Rows, class Others = XToParent>
struct XServes {
    using Row = std::remove_cv_t<std::remove_reference_t<decltype(Rows[0])>>;
    using NodeClass = typename Row::NodeClass;
    using ValueType = typename Row::ValueType;
    using OthersPolicy = Others;
    static constexpr const auto& kRows = Rows;
};

// What a setter answers when the class operation reports a result.
enum XAnswer {
    kAnswerTrue,  // true, whatever the class answers
    kAnswerClass, // the class operation's own answer
};

namespace typed_detail {

template <class Op>
struct XOpTraits;
template <class R, class C, class... A>
struct XOpTraits<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct XOpTraits<R (C::*)(A...) const> : XOpTraits<R (C::*)(A...)> {};

template <auto Op, size_t I>
using ArgOf = std::decay_t<std::tuple_element_t<I, typename XOpTraits<decltype(Op)>::Args>>;
template <auto Op>
constexpr size_t kArity = std::tuple_size_v<typename XOpTraits<decltype(Op)>::Args>;

template <class T>
struct IsNodePointer : std::false_type {};
template <class T>
struct IsNodePointer<T*> : std::bool_constant<std::is_base_of_v<XBase, T> && !std::is_same_v<T, XBase>> {};

// The value as the class operation takes it: numbers in the operation's own
// width, a node as the operation's node class (its HasFn answer, null for
// another kind), anything else as it is.
template <class Param, class Value>
decltype(auto) AsParam(const Value& value) {
    if constexpr (IsNodePointer<Param>::value) {
        using Kind = std::remove_pointer_t<Param>;
        return NodeCast<Kind>(value);
    } else if constexpr (std::is_arithmetic_v<Param> && std::is_arithmetic_v<Value>) {
        return static_cast<Param>(value);
    } else {
        return (value);
    }
}

template <XAnswer Answer, class Call>
bool Answered(Call&& call) {
    if constexpr (std::is_same_v<decltype(call()), bool>) {
        bool result = call();
        return Answer == kAnswerClass ? result : true;
    } else {
        call();
        return true;
    }
}

// The out array emptied: size 0, storage and allocator kept.
template <class T>
void Empty(XArray<T>& out) {
    out.Resize(0);
}

template <class T>
bool AppendAll(XArray<XBase*>& out, const XArray<T*>& nodes) {
    for (T* node : nodes)
        if (!out.PushBack(node)) return false;
    return true;
}

} // namespace typed_detail

// --- Single values -------------------------------------------------------

// Passes the value to the class's set operation (see AsParam for the form).
template <auto Op, XAnswer Answer = kAnswerTrue, class Node, class Value>
bool SetBy(Node& node, const Value& value) {
    using Param = typed_detail::ArgOf<Op, 0>;
    return typed_detail::Answered<Answer>([&] { return (node.*Op)(typed_detail::AsParam<Param>(value)); });
}

// Writes the class's answer: the operation returns it or writes its one
// reference argument.
template <auto Op, class Node, class Value>
bool GetBy(Node& node, Value& out) {
    if constexpr (typed_detail::kArity<Op> == 0) {
        out = (node.*Op)();
    } else {
        static_assert(typed_detail::kArity<Op> == 1 &&
                          std::is_same_v<typename typed_detail::XOpTraits<decltype(Op)>::Result, void>,
                      "a getter takes nothing or writes its one argument");
        (node.*Op)(out);
    }
    return true;
}

// Getters of a transform's pose and matrices: the current ones, not the bind pose.
template <auto Op, class Node, class Value>
bool GetCurrent(Node& node, Value& out) {
    out = (node.*Op)(false);
    return true;
}

// Values kept under an index by the class (the bone's limits).
template <auto Op, uint32_t Index, class Node, class Value>
bool SetIndexed(Node& node, const Value& value) {
    (node.*Op)(Index, value);
    return true;
}
template <auto Op, uint32_t Index, class Node, class Value>
bool GetIndexed(Node& node, Value& out) {
    out = (node.*Op)(Index);
    return true;
}

// Range check: a value above Max is refused and changes nothing.
template <auto Op, uint32_t Max, class Node>
bool SetAtMost(Node& node, const uint32_t& value) {
    if (value > Max) return false;
    return SetBy<Op>(node, value);
}

// Rows kept for callers that rely on them: true, and nothing read or written.
template <class Node, class Value>
bool SetNothing(Node&, const Value&) {
    return true;
}
template <class Node, class Value>
bool GetNothing(Node&, Value&) {
    return true;
}

// --- Node references -----------------------------------------------------

// Passes the value's HasFn answer for Kind: null when it is of another kind,
// so that the class clears the link.
template <auto Op, class Kind, XAnswer Answer = kAnswerTrue, class Node>
bool SetKind(Node& node, XBase* const& value) {
    XBase* kind = value ? value->HasFn(Kind::kTypeId) : nullptr;
    return typed_detail::Answered<Answer>([&] { return (node.*Op)(kind); });
}

// Refuses a value that is not of Kind (null included) without calling the class.
template <auto Op, class Kind, XAnswer Answer = kAnswerTrue, class Node>
bool SetKindOnly(Node& node, XBase* const& value) {
    if (!value || !value->HasFn(Kind::kTypeId)) return false;
    return SetKind<Op, Kind, Answer>(node, value);
}

// --- Node lists ----------------------------------------------------------

// The whole list through a temporary array of the class's element kind:
// null elements and elements of another kind are skipped, the rest go to the
// class in order. The array is the current allocator's and goes on every path.
template <auto Op, XAnswer Answer = kAnswerTrue, class Node>
bool SetFiltered(Node& node, const XArray<XBase*>& value) {
    using Kind = std::remove_pointer_t<typename typed_detail::ArgOf<Op, 0>::value_type>;
    XArray<Kind*> kinds;
    for (XBase* element : value)
        if (Kind* kind = NodeCast<Kind>(element))
            if (!kinds.PushBack(kind)) return false;
    return typed_detail::Answered<Answer>([&] { return (node.*Op)(kinds); });
}

// The class fills a temporary array of its element kind; out is emptied and
// the nodes appended in the class's order.
template <auto Op, class Node>
bool GetCollected(Node& node, XArray<XBase*>& out) {
    using Kind = std::remove_pointer_t<typename typed_detail::ArgOf<Op, 0>::value_type>;
    XArray<Kind*> kinds;
    (node.*Op)(kinds);
    typed_detail::Empty(out);
    return typed_detail::AppendAll(out, kinds);
}

// Remove all, then add: entry 0 goes while the class reports any, then each
// non-null element is offered to the class's add operation, which applies
// its own checks; a refused element is skipped.
template <auto Count, auto Remove, auto Add, class Node>
bool SetRemoveAllThenAdd(Node& node, const XArray<XBase*>& value) {
    for (uint32_t left = (node.*Count)(); left > 0; left = (node.*Count)()) {
        (node.*Remove)(0);
        if ((node.*Count)() >= left) return false; // the class kept the entry
    }
    for (XBase* element : value)
        if (element) (node.*Add)(element);
    return true;
}

// Out emptied, then the class's node at each index below its count.
template <auto Count, auto At, class Node>
bool GetEach(Node& node, XArray<XBase*>& out) {
    typed_detail::Empty(out);
    for (uint32_t i = 0; i < (node.*Count)(); ++i)
        if (!out.PushBack((node.*At)(i))) return false;
    return true;
}

// Out emptied, then passed straight to the class's getter, which fills it.
template <auto Op, class Node, class T>
bool GetThrough(Node& node, XArray<T>& out) {
    typed_detail::Empty(out);
    (node.*Op)(out);
    return true;
}

// --- Element-wise arrays -------------------------------------------------

// Element-wise set after the count check: the value's element count must be
// the class's count, else nothing changes and the answer is false (logged at
// level 2 with the node's name for %s when Message is given).
// Whether a message is given, told apart by specialisation: a sanitised build
// cannot compare the address of a message with null at compile time.
template <const char* Message>
struct XHasMessage : std::true_type {};
template <>
struct XHasMessage<nullptr> : std::false_type {};

template <auto Count, auto SetAt, const char* Message = nullptr, class Node, class T>
bool SetEach(Node& node, const XArray<T>& value) {
    if (value.Size() != (node.*Count)()) {
        if constexpr (XHasMessage<Message>::value) GetLogger()->Logf(kLogError, Message, node.GetName());
        return false;
    }
    for (uint32_t i = 0; i < value.Size() && i < (node.*Count)(); ++i) (node.*SetAt)(i, value[i]);
    return true;
}

// Resize and fill: out gets the class's count of elements, element i the
// class's answer for index i.
template <auto Count, auto At, class Node, class T>
bool GetResized(Node& node, XArray<T>& out) {
    const uint32_t count = (node.*Count)();
    if (!out.Resize(count)) return false;
    for (uint32_t i = 0; i < count; ++i) out[i] = (node.*At)(i);
    return true;
}

// Arrays whose elements the class keeps in another type of the same width
// (unsigned indices behind the signed integer-array value).
template <auto Op, class Node, class T>
bool SetConverted(Node& node, const XArray<T>& value) {
    using Kept = typename typed_detail::ArgOf<Op, 0>::value_type;
    XArray<Kept> kept;
    if (!kept.Resize(value.Size())) return false;
    for (uint32_t i = 0; i < value.Size(); ++i) kept[i] = static_cast<Kept>(value[i]);
    (node.*Op)(kept);
    return true;
}
template <auto Op, class Node, class T>
bool GetConverted(Node& node, XArray<T>& out) {
    const auto& kept = (node.*Op)();
    if (!out.Resize(kept.Size())) return false;
    for (uint32_t i = 0; i < kept.Size(); ++i) out[i] = static_cast<T>(kept[i]);
    return true;
}

// --- Read-modify-write composites ----------------------------------------

// Members that one class operation sets together, read by one getter that
// writes them all (GetDivisions (s, t, u)) or by one getter per member
// (GetEmitterObject, GetEmitterTransform). The setter reads them all,
// replaces member Member with the value and sets them all again; the getter
// writes member Member. A member is held as its getter answers it (one getter
// per member) or as SetAll takes it, and the value is put in that form (see
// AsParam): a node member becomes the value's HasFn answer for its kind.
template <auto SetAll, size_t Member, auto... GetAll>
struct XComposite {
    static constexpr size_t kMembers = typed_detail::kArity<SetAll>;
    static constexpr bool kOneGetter = sizeof...(GetAll) == 1;
    static_assert(Member < kMembers, "the member is one of the operation's arguments");
    static_assert(kOneGetter || sizeof...(GetAll) == kMembers, "one getter, or one per member");

    template <size_t... I>
    static auto MembersOf(std::index_sequence<I...>) {
        if constexpr (kOneGetter)
            return std::tuple<typed_detail::ArgOf<SetAll, I>...>();
        else
            return std::tuple<std::decay_t<typename typed_detail::XOpTraits<decltype(GetAll)>::Result>...>();
    }
    using Members = decltype(MembersOf(std::make_index_sequence<kMembers>()));

    template <class Node, size_t... I>
    static Members Read(const Node& node, std::index_sequence<I...>) {
        Members members;
        if constexpr (kOneGetter)
            ((node.*GetAll)(std::get<I>(members)...), ...);
        else
            members = Members((node.*GetAll)()...);
        return members;
    }
    template <class Node>
    static Members Read(const Node& node) {
        return Read(node, std::make_index_sequence<kMembers>());
    }

    template <class Node, class Value>
    static bool Set(Node& node, const Value& value) {
        Members members = Read(node);
        using Param = std::tuple_element_t<Member, Members>;
        std::get<Member>(members) = typed_detail::AsParam<Param>(value);
        std::apply([&](const auto&... all) { (node.*SetAll)(all...); }, members);
        return true;
    }
    template <class Node, class Value>
    static bool Get(Node& node, Value& out) {
        out = std::get<Member>(Read(node));
        return true;
    }
};
template <auto SetAll, size_t Member, auto... GetAll, class Node, class Value>
bool SetPart(Node& node, const Value& value) {
    return XComposite<SetAll, Member, GetAll...>::Set(node, value);
}
template <auto SetAll, size_t Member, auto... GetAll, class Node, class Value>
bool GetPart(Node& node, Value& out) {
    return XComposite<SetAll, Member, GetAll...>::Get(node, out);
}

} // namespace VRQ
