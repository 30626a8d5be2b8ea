// Binding of operation names to a behaviour's own member functions, checked at compile time:
// ZEL_OPERATIONS(BlockDrag, StartGame, OnMouseUpThan) fails to build if either is not a
// member taking no arguments. Timed calls and animation events reach operations by these names.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace zel {

// Lets code call a behaviour's member functions by name. ZEL_OPERATIONS overrides Operations() in
// a behaviour class, and the macros below turn its list of names into a table of Operation
// entries, built once on the first call and shared by every instance. FindOperation looks a name
// up in such a table, and the caller passes the behaviour to the entry's call pointer. A subclass
// that uses the macro again replaces the inherited table, so base operations must be listed again
// to stay reachable.
class Behaviour;

// The name is a view, not a copy: the macros fill it from string literals, which outlive the
// table.
struct Operation {
  std::string_view name;
  // The behaviour passed must really be of the type the table was made for, because the cast
  // behind this pointer is not checked at run time.
  void (*call)(Behaviour&);
};

using OperationTable = std::vector<Operation>;

// Scans in list order and returns the first exact match, or null if there is none. The pointer
// refers into the table, so it lasts only as long as the table does.
const Operation* FindOperation(const OperationTable& table, std::string_view name);

}  // namespace zel

// The lambda captures nothing, so it converts to a plain function pointer. The trailing comma
// separates the entries when they are expanded side by side.
#define ZEL_OP_ENTRY(Type, op) \
  ::zel::Operation{#op, [](::zel::Behaviour& b) { static_cast<Type&>(b).op(); }},

// An extra expansion pass, so that preprocessors which forward __VA_ARGS__ as one argument split
// it again at the commas.
#define ZEL_EXPAND(x) x
#define ZEL_FE_1(T, a) ZEL_OP_ENTRY(T, a)
// Each step emits one entry and hands the rest to the step below, keeping the order: (T, a, b)
// gives the entry for a, then ZEL_FE_1(T, b).
#define ZEL_FE_2(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_1(T, __VA_ARGS__))
#define ZEL_FE_3(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_2(T, __VA_ARGS__))
#define ZEL_FE_4(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_3(T, __VA_ARGS__))
#define ZEL_FE_5(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_4(T, __VA_ARGS__))
#define ZEL_FE_6(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_5(T, __VA_ARGS__))
#define ZEL_FE_7(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_6(T, __VA_ARGS__))
#define ZEL_FE_8(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_7(T, __VA_ARGS__))
#define ZEL_FE_9(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_8(T, __VA_ARGS__))
#define ZEL_FE_10(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_9(T, __VA_ARGS__))
#define ZEL_FE_11(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_10(T, __VA_ARGS__))
#define ZEL_FE_12(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_11(T, __VA_ARGS__))
#define ZEL_FE_13(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_12(T, __VA_ARGS__))
#define ZEL_FE_14(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_13(T, __VA_ARGS__))
#define ZEL_FE_15(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_14(T, __VA_ARGS__))
#define ZEL_FE_16(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_15(T, __VA_ARGS__))
#define ZEL_FE_17(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_16(T, __VA_ARGS__))
#define ZEL_FE_18(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_17(T, __VA_ARGS__))
#define ZEL_FE_19(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_18(T, __VA_ARGS__))
#define ZEL_FE_20(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_19(T, __VA_ARGS__))
#define ZEL_FE_21(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_20(T, __VA_ARGS__))
#define ZEL_FE_22(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_21(T, __VA_ARGS__))
#define ZEL_FE_23(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_22(T, __VA_ARGS__))
#define ZEL_FE_24(T, a, ...) ZEL_OP_ENTRY(T, a) ZEL_EXPAND(ZEL_FE_23(T, __VA_ARGS__))
// Yields its 25th argument. Going beyond 24 operations needs a new ZEL_FE_ step, another
// placeholder here and another name in the list below.
#define ZEL_GET_FE(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, \
                   _19, _20, _21, _22, _23, _24, NAME, ...)                                      \
  NAME
// The operations push the step names to the right, so their count picks the step: two operations
// fill _1 and _2, ZEL_FE_24 to ZEL_FE_3 fill the other 22 places, and NAME is ZEL_FE_2.
#define ZEL_FOR_EACH_OP(T, ...)                                                                  \
  ZEL_EXPAND(ZEL_GET_FE(__VA_ARGS__, ZEL_FE_24, ZEL_FE_23, ZEL_FE_22, ZEL_FE_21, ZEL_FE_20,      \
                        ZEL_FE_19, ZEL_FE_18, ZEL_FE_17, ZEL_FE_16, ZEL_FE_15, ZEL_FE_14,        \
                        ZEL_FE_13, ZEL_FE_12, ZEL_FE_11, ZEL_FE_10, ZEL_FE_9, ZEL_FE_8, ZEL_FE_7, \
                        ZEL_FE_6, ZEL_FE_5, ZEL_FE_4, ZEL_FE_3, ZEL_FE_2, ZEL_FE_1)(T, __VA_ARGS__))

// Declares the operations of a behaviour that timed calls and animation events may name.
#define ZEL_OPERATIONS(Type, ...)                                                  \
 public:                                                                           \
  const ::zel::OperationTable& Operations() const override {                       \
    static const ::zel::OperationTable table{ZEL_FOR_EACH_OP(Type, __VA_ARGS__)};  \
    return table;                                                                  \
  }
