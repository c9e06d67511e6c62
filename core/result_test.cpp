/*
 * Checks that a Result holds either a value or an Error, judged only by which one it was built
 * from. Asking for the one it lacks throws, as std::get and std::optional::value do.
 */
#include "core/result.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cerrno>
#include <variant>

namespace tolvane {
namespace {

// Builds each outcome through Result's implicit constructors: 8 gives a Result holding 4, and 7
// gives Error 22 "odd".
Result<int> half(int n) {
    if (n % 2 != 0)
        return Error{22, QStringLiteral("odd")};
    return n / 2;
}

TEST(ResultTest, AValueOrAnErrorAndNeverBoth) {
    const Result<int> good = half(8);
    ASSERT_TRUE(good.ok());
    EXPECT_TRUE(static_cast<bool>(good));
    EXPECT_EQ(*good, 4);
    EXPECT_EQ(good.valueOr(-1), 4);
    // std::get on the alternative that is not held throws std::bad_variant_access, which the test
    // can catch.
    EXPECT_THROW(static_cast<void>(good.error()), std::bad_variant_access);

    const Result<int> bad = half(7);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), (Error{22, QStringLiteral("odd")}));
    EXPECT_EQ(bad.valueOr(-1), -1);
    // A failed result has no value to hand out, not even a default one.
    EXPECT_THROW(static_cast<void>(bad.value()), std::bad_variant_access);
}

// ok() goes by which alternative the variant holds, never by the Error's number or by what the
// value looks like.
TEST(ResultTest, SuccessIsWhatWasReturnedNotTheErrorsNumber) {
    // A failure numbered 0, and a value that looks like one, are still what they are.
    const Result<int> zeroError = Error{0, QStringLiteral("unknown")};
    EXPECT_FALSE(zeroError.ok());
    const Result<int> zero = 0;
    EXPECT_TRUE(zero.ok());
    EXPECT_NE(zero, zeroError);
    EXPECT_EQ(zero, Result<int>(0));
    // Error's defaulted == compares the description too, so the same number alone does not make
    // two failures equal.
    EXPECT_NE(Result<int>(Error{5, "a"}), Result<int>(Error{5, "b"}));

    const Result<QString> empty = QString();
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty->isEmpty());
}

// value() on an lvalue hands out a reference that edits the held list; on an rvalue it moves the
// whole list out.
TEST(ResultTest, AValueMovesOutWhole) {
    Result<QStringList> lines = QStringList{"a", "b"};
    lines.value().append("c");
    const QStringList taken = std::move(lines).value();
    EXPECT_EQ(taken, QStringList({"a", "b", "c"}));
}

TEST(ResultTest, AnOperationWithoutAValueSucceedsUnlessGivenAnError) {
    const Result<void> done;
    EXPECT_TRUE(done.ok());
    // error() calls optional::value, so a success, which holds no Error, throws
    // std::bad_optional_access.
    EXPECT_THROW(static_cast<void>(done.error()), std::bad_optional_access);
    const auto fail = []() -> Result<void> { return systemError(ENOSPC); };
    const Result<void> failed = fail();
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().number, ENOSPC);
    EXPECT_NE(done, failed);
}

TEST(ResultTest, TheSystemsFailuresAreDescribedInItsOwnWords) {
    EXPECT_EQ(systemError(ENOENT).number, ENOENT);
    EXPECT_EQ(systemError(ENOENT).description, qt_error_string(ENOENT));
    // Two different errno values are expected to give two different system texts.
    EXPECT_NE(systemError(ENOENT).description, systemError(EACCES).description);
}

}  // namespace
}  // namespace tolvane
