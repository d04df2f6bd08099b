/*
 * These tests drive a table-based dispatch layer through CSample, whose static table binds numeric
 * IDs and names to member functions and to getter/setter pairs. Calls go in by ID (Invoke) or by
 * name (GetIDsOfNames, InvokeByName) with a vector of Variant arguments, which are converted to
 * each parameter's type. Each call returns an HRESULT, and the result Variant is checked to be
 * written only on success. The tests cover conversion and count errors, read-only properties,
 * thrown exceptions, case-insensitive whole-name lookup, and member listing in ID order.
 */
#include "platform/dispatch.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class CSample : public DispatchObject<CSample> {
public:
    static const DispatchTable<CSample>& GetDispatchTable()
    {
        // The function-local static table is built once. Property 4 registers only a getter, which
        // is why a put on it fails in the read_only_put case.
        static const auto table = DispatchTable<CSample>()
                                      .Method(1, "Add", &CSample::Add)
                                      .Method(2, "Join", &CSample::Join)
                                      .Property(3, "Value", &CSample::GetValue, &CSample::SetValue)
                                      .Property(4, "Count", &CSample::GetCount)
                                      .Method(5, "Reset", &CSample::Reset)
                                      .Method(6, "Fail", &CSample::Fail)
                                      .Method(7, "IsSame", &CSample::IsSame);
        return table;
    }

    // The fields are public so that PropertyPutThenGet can read the stored value directly.
    int m_nValue = 0;
    int m_nResets = 0;

private:
    std::int32_t Add(std::int32_t a, std::int32_t b) const { return a + b; }
    // In the text_and_wide_text case the first argument 7 becomes the text "7" and the second
    // becomes wide text, giving "7|词".
    std::string Join(const std::string& a, std::u16string b) { return a + "|" + Variant(b).ToString(); }
    // The getter returns double while the setter takes int32, so putting "41" and reading it back
    // gives Variant(41.0), not Variant(41).
    double GetValue() const { return m_nValue; }
    void SetValue(std::int32_t n) { m_nValue = n; }
    std::int32_t GetCount() const { return 3; }
    void Reset() { ++m_nResets; }
    // The thrown exception is expected to come back as DISP_E_EXCEPTION, with the result left
    // untouched.
    bool Fail() { throw std::runtime_error("boom"); }
    bool IsSame(Dispatch* p) { return p == this; }
};

// The result field is compared only when hr is a success code.
struct InvokeCase {
    const char* name;
    DISPID id;
    unsigned flags;
    std::vector<Variant> args;
    HRESULT hr;
    Variant result;
};

TEST(Dispatch, InvokeTable)
{
    const unsigned M = DISPATCH_METHOD, G = DISPATCH_PROPERTYGET, P = DISPATCH_PROPERTYPUT;
    // In script_call_converts, "2" becomes 2 and 3.6 becomes 4, not a truncated 3, so the sum is
    // 6. In too_many_args the getter of id 4 takes no arguments but is given one.
    const InvokeCase cases[] = {
        {"method", 1, M, {Variant(2), Variant(3)}, S_OK, Variant(5)},
        // a script call carries both flags; arguments convert by parameter type
        {"script_call_converts", 1, M | G, {Variant("2"), Variant(3.6)}, S_OK, Variant(6)},
        {"text_and_wide_text", 2, M, {Variant(7), Variant("词")}, S_OK, Variant("7|词")},
        {"too_few_args", 1, M, {Variant(2)}, DISP_E_BADPARAMCOUNT, Variant()},
        {"too_many_args", 4, G, {Variant(2)}, DISP_E_BADPARAMCOUNT, Variant()},
        {"arg_not_a_number", 1, M, {Variant("x"), Variant(1)}, DISP_E_TYPEMISMATCH, Variant()},
        {"method_as_put", 1, P, {Variant(1), Variant(1)}, DISP_E_MEMBERNOTFOUND, Variant()},
        {"read_only_put", 4, P, {Variant(1)}, DISP_E_MEMBERNOTFOUND, Variant()},
        {"unknown_id", 99, M, {}, DISP_E_MEMBERNOTFOUND, Variant()},
        {"void_method", 5, M, {}, S_OK, Variant()},
        {"throwing_method", 6, M, {}, DISP_E_EXCEPTION, Variant()},
        {"dispatch_arg_wrong_type", 7, M, {Variant(1)}, DISP_E_TYPEMISMATCH, Variant()},
    };
    for (const InvokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case keeps m_nValue and m_nResets from carrying over.
        CSample sample;
        // The preset text shows whether a failing call wrote to the result.
        Variant result("untouched");
        EXPECT_EQ(sample.Invoke(c.id, c.flags, c.args, &result), c.hr);
        EXPECT_EQ(result, SUCCEEDED(c.hr) ? c.result : Variant("untouched"));
    }
}

TEST(Dispatch, PropertyPutThenGet)
{
    CSample sample;
    Dispatch& d = sample;
    // A put passes no result pointer, and the text "41" is converted to the int32 parameter.
    EXPECT_EQ(d.Invoke(3, DISPATCH_PROPERTYPUT, {Variant("41")}, nullptr), S_OK);
    Variant result;
    EXPECT_EQ(d.Invoke(3, DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result, Variant(41.0));
    // A put with no value fails on the argument count, so m_nValue keeps the 41 set above.
    EXPECT_EQ(d.Invoke(3, DISPATCH_PROPERTYPUT, {}, nullptr), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(sample.m_nValue, 41);
}

TEST(Dispatch, NamesIgnoreCase)
{
    CSample sample;
    Dispatch& d = sample;
    EXPECT_EQ(d.GetIDsOfNames("add"), 1);
    EXPECT_EQ(d.GetIDsOfNames("VALUE"), 3);
    // Only whole names match: a prefix such as "Ad", or an empty name, gives DISPID_UNKNOWN.
    EXPECT_EQ(d.GetIDsOfNames("Ad"), DISPID_UNKNOWN);
    EXPECT_EQ(d.GetIDsOfNames(""), DISPID_UNKNOWN);

    Variant result;
    EXPECT_EQ(d.InvokeByName("aDD", DISPATCH_METHOD, {Variant(1), Variant(1)}, &result), S_OK);
    EXPECT_EQ(result, Variant(2));
    // An unknown name gives DISP_E_UNKNOWNNAME, unlike an unknown ID, which gives
    // DISP_E_MEMBERNOTFOUND.
    EXPECT_EQ(d.InvokeByName("Nope", DISPATCH_METHOD, {}, &result), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(d.InvokeByName("IsSame", DISPATCH_METHOD, {Variant(&d)}, &result), S_OK);
    EXPECT_EQ(result, Variant(true));
}

TEST(Dispatch, MembersInIdOrderWithKinds)
{
    CSample sample;
    // Members come back sorted by ID, so index 2 is Value (id 3) and index 6 has id 7.
    const std::vector<DispatchMember> members = static_cast<Dispatch&>(sample).GetMembers();
    ASSERT_EQ(members.size(), 7u);
    EXPECT_EQ(members[0].strName, "Add");
    EXPECT_FALSE(members[0].bProperty);
    EXPECT_EQ(members[2].strName, "Value");
    EXPECT_TRUE(members[2].bProperty);
    EXPECT_EQ(members[6].id, 7);
}

}  // namespace
