/*
 * Checks Variant::ChangeType with a table of conversions between numbers, booleans, GBK and UTF-16
 * text, the empty variant and dispatch pointers. Each row says whether the change succeeds and
 * what it yields. Each row converts into an out value preset to 12345, which must stay unchanged
 * when the change fails. A second test checks the To shorthands: they return the given default, or
 * null for dispatch, when the value does not convert.
 */
#include "platform/variant.h"

#include <gtest/gtest.h>

namespace {

// ok says whether ChangeType should succeed; expected is compared only when it does.
struct ChangeCase {
    const char* name;
    Variant from;
    VarType to;
    bool ok;
    Variant expected;
};

TEST(Variant, ChangeTypeTable)
{
    // The dispatch rows only compare this pointer value, which must come back unchanged from a
    // Dispatch-to-Dispatch change.
    Dispatch* const pDispatch = reinterpret_cast<Dispatch*>(0x1000);
    // Text may carry blanks and a plus sign, and "4.5" is cut to 4, but trailing junk, empty text
    // or a value past the Int32 range is refused. Doubles round half to even: 2.5 gives 2, 3.5
    // gives 4 and -2.5 gives -2. True becomes all bits set (-1 as Int32, 0xFFFFFFFF as UInt32) and
    // the text "True".
    const ChangeCase cases[] = {
        // numbers to text and back
        {"int_to_text", Variant(-42), VarType::String, true, Variant("-42")},
        {"uint_to_text", Variant(4000000000u), VarType::String, true, Variant("4000000000")},
        {"double_to_text", Variant(1.5), VarType::String, true, Variant("1.5")},
        {"double_to_text_short", Variant(0.1), VarType::String, true, Variant("0.1")},
        {"text_to_int_blanks", Variant(" 42 "), VarType::Int32, true, Variant(42)},
        {"text_to_int_plus", Variant("+7"), VarType::Int32, true, Variant(7)},
        {"text_fraction_to_int", Variant("4.5"), VarType::Int32, true, Variant(4)},
        {"text_to_double", Variant("1.25"), VarType::Double, true, Variant(1.25)},
        {"wide_to_int", Variant(std::u16string(u"12")), VarType::Int32, true, Variant(12)},
        {"text_not_number", Variant("12abc"), VarType::Int32, false, Variant()},
        {"text_empty", Variant(""), VarType::Double, false, Variant()},
        {"text_too_big", Variant("3000000000"), VarType::Int32, false, Variant()},
        // rounding half to even, and range
        {"round_down_even", Variant(2.5), VarType::Int32, true, Variant(2)},
        {"round_up_even", Variant(3.5), VarType::Int32, true, Variant(4)},
        {"round_negative", Variant(-2.5), VarType::Int32, true, Variant(-2)},
        {"double_overflow", Variant(1e10), VarType::Int32, false, Variant()},
        {"double_to_uint_negative", Variant(-1.0), VarType::UInt32, false, Variant()},
        {"uint_to_int_overflow", Variant(4000000000u), VarType::Int32, false, Variant()},
        {"int_to_uint_negative", Variant(-1), VarType::UInt32, false, Variant()},
        {"int_to_double", Variant(-7), VarType::Double, true, Variant(-7.0)},
        // booleans
        {"true_to_int", Variant(true), VarType::Int32, true, Variant(-1)},
        {"true_to_uint", Variant(true), VarType::UInt32, true, Variant(0xFFFFFFFFu)},
        {"false_to_double", Variant(false), VarType::Double, true, Variant(0.0)},
        {"true_to_text", Variant(true), VarType::String, true, Variant("True")},
        {"int_to_bool", Variant(3), VarType::Bool, true, Variant(true)},
        {"zero_to_bool", Variant(0), VarType::Bool, true, Variant(false)},
        {"text_true_to_bool", Variant(" tRUE"), VarType::Bool, true, Variant(true)},
        {"text_false_to_bool", Variant("FALSE"), VarType::Bool, true, Variant(false)},
        {"text_number_to_bool", Variant("-1"), VarType::Bool, true, Variant(true)},
        {"text_word_to_bool", Variant("yes"), VarType::Bool, false, Variant()},
        // empty
        {"empty_to_int", Variant(), VarType::Int32, true, Variant(0)},
        {"empty_to_text", Variant(), VarType::String, true, Variant("")},
        {"empty_to_bool", Variant(), VarType::Bool, true, Variant(false)},
        // GBK and UTF-16
        {"gbk_to_wide", Variant("你好"), VarType::WString, true, Variant(std::u16string(u"你好"))},
        {"wide_to_gbk", Variant(std::u16string(u"单词")), VarType::String, true, Variant("单词")},
        // dispatch pointers convert only to themselves
        {"dispatch_to_int", Variant(pDispatch), VarType::Int32, false, Variant()},
        {"dispatch_to_text", Variant(pDispatch), VarType::String, false, Variant()},
        {"int_to_dispatch", Variant(1), VarType::Dispatch, false, Variant()},
        {"dispatch_to_dispatch", Variant(pDispatch), VarType::Dispatch, true, Variant(pDispatch)},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Preset so that a failed change which still wrote to out would show up.
        Variant out(12345);
        EXPECT_EQ(c.from.ChangeType(c.to, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.expected : Variant(12345));
    }
}

TEST(Variant, ShorthandsFallBackToDefault)
{
    EXPECT_EQ(Variant("x").ToInt32(-5), -5);
    // " 9" converts because leading blanks are allowed, while "x" gives the default -5.
    EXPECT_EQ(Variant(" 9").ToInt32(-5), 9);
    EXPECT_EQ(Variant(std::u16string(u"中")).ToString(), "中");
    // A number never becomes a dispatch pointer, so ToDispatch gives null.
    EXPECT_EQ(Variant(2).ToDispatch(), nullptr);
    EXPECT_TRUE(Variant("true").ToBool());
}

}  // namespace
