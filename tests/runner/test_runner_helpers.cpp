/*
 * Checks the Windows runner's helpers by calling them directly with fixed input, without opening a
 * window: splitting the command line into UTF-8 arguments, scaling the window frame by DPI, and
 * choosing the title bar's theme.
 */
#include "runner/windows/runner_helpers.h"

#include <gtest/gtest.h>

using namespace kavri::runner;

namespace {

TEST(RunnerArguments, TheCommandLineSplitsAsTheSystemSplitsIt) {
    struct Case {
        std::u16string line;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {u"kavri.exe", {}},
        {u"\"C:\\Program Files\\kavri.exe\"", {}},
        {u"kavri.exe one \"two words\"", {"one", "two words"}},
        {u"kavri.exe   a\tb  ", {"a", "b"}},
        {u"kavri.exe a\\\\\"b c\"", {"a\\b c"}},
        {u"kavri.exe a\\\"b", {"a\"b"}},
        {u"kavri.exe C:\\dir\\ x", {"C:\\dir\\", "x"}},
        {u"kavri.exe \"\"", {""}},
        {u"kavri.exe {\"type\":\"kavri-reader\"}", {"{type:kavri-reader}"}},
        {u"kavri.exe \"{\\\"type\\\":\\\"kavri-reader\\\"}\"", {"{\"type\":\"kavri-reader\"}"}},
        {u"kavri.exe 墨舟", {"墨舟"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(argumentsUtf8(c.line), c.args);
}

TEST(RunnerArguments, AnUnpairedSurrogateGivesTheEmptyTextInItsPlace) {
    std::u16string line = u"kavri.exe a ";
    // Appended by code unit because a literal cannot name a lone surrogate. The whole argument
    // turns empty but keeps its place, so "b" is still third.
    line.push_back(char16_t(0xD800));
    line += u"x b";
    EXPECT_EQ(argumentsUtf8(line), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(utf16ToUtf8(static_cast<const char16_t*>(nullptr)), "");
    EXPECT_EQ(utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "");
}

TEST(RunnerWindow, DpiScalingTruncatesAndTheThemeFollowsTheSetting) {
    // 144 DPI is 1.5 times the base of 96, so the width of 420 becomes 630.
    const WindowFrame at144 = scaledFrame(kMainWindowFrame, 144);
    EXPECT_EQ(at144.x, 15);
    EXPECT_EQ(at144.y, 15);
    EXPECT_EQ(at144.width, 630);
    EXPECT_EQ(at144.height, 1320);
    const WindowFrame at96 = scaledFrame(kMainWindowFrame, 96);
    EXPECT_EQ(at96.width, 420);
    EXPECT_EQ(scaleForDpi(10, 120), 12); // 12.5 truncated
    EXPECT_EQ(scaleForDpi(-3, 144), -4); // toward zero: -4.5 gives -4

    // Zero means dark and any other number light; a missing setting stays missing instead of
    // becoming a choice.
    EXPECT_EQ(darkTitleBar(0u), true);
    EXPECT_EQ(darkTitleBar(1u), false);
    EXPECT_EQ(darkTitleBar(7u), false);
    EXPECT_EQ(darkTitleBar(std::nullopt), std::nullopt);

    // Only the colourisation change re-reads the setting; a settings or paint message does not.
    EXPECT_TRUE(reappliesTitleBarTheme(0x0320));
    EXPECT_FALSE(reappliesTitleBarTheme(0x001A));
    EXPECT_FALSE(reappliesTitleBarTheme(0x000F));
}

} // namespace
