// The editor's Qt window under a real window manager (run under scripts/desktop-run): the stored
// rectangle is the window's outer one, frame and caption included.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <functional>

#include "ProfileFile.h"
#include "QtEditorWindow.h"
#include "ScriptedQtPlatform.h"
#include "TestFiles.h"

namespace tavrel::test {
namespace {

using base::ReadProfileInt;
using base::WriteProfileString;

// Waits until `done` holds, at most 5 seconds.
bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 5000) return false;
        QTest::qWait(20);
    }
    return true;
}

TEST(WindowPlaceTest, AStartAndCloseWithNoChangeWritesTheRectangleItRead) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    base::test::TempDir dir;
    const std::string folder = base::test::PathText(dir.Path() / "");
    const std::string ini = folder + "Tavrel.ini";
    const QRect stored(QPoint(100, 80), QPoint(699, 559));  // right 700, bottom 560
    WriteProfileString(ini, "Options", "left", "100");
    WriteProfileString(ini, "Options", "top", "80");
    WriteProfileString(ini, "Options", "right", "700");
    WriteProfileString(ini, "Options", "bottom", "560");
    desktop::test::ScriptedQtPlatform platform;
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        QtEditorWindow window(platform, EditorSetup{folder, ini, "", "Tavrel"});
        window.Editor().Start();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(WaitFor([&window, &stored] {
            return !window.windowHandle()->frameMargins().isNull() &&
                   window.frameGeometry() == stored;
        })) << "framed at "
            << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
            << window.frameGeometry().width() << "x" << window.frameGeometry().height();
        ASSERT_TRUE(window.Editor().CloseEditor());
        EXPECT_EQ(ReadProfileInt(ini, "Options", "left", 0), 100);
        EXPECT_EQ(ReadProfileInt(ini, "Options", "top", 0), 80);
        EXPECT_EQ(ReadProfileInt(ini, "Options", "right", 0), 700);
        EXPECT_EQ(ReadProfileInt(ini, "Options", "bottom", 0), 560);
    }
    EXPECT_TRUE(platform.script.messages.empty());
}

}  // namespace
}  // namespace tavrel::test
