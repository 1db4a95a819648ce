// The windows' platform layer on a real X server (run under scripts/desktop-run).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>

#include "QtPlatform.h"

#include <X11/XKBlib.h>  // after Qt's headers: Xlib defines words Qt uses as names
#undef KeyPress

namespace desktop {
namespace {

Display* XDisplay() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

void LockCaps(Display* display, bool locked) {
    XkbLockModifiers(display, XkbUseCoreKbd, LockMask, locked ? LockMask : 0);
    XSync(display, False);
}

// Ctrl with a letter types the letter in its Caps Lock case: the state is the keyboard's, not a
// guess from letters typed earlier, which a key with Ctrl held cannot tell.
TEST(X11KeyboardTest, CapsLockIsTheKeyboardsOwnState) {
    Display* display = XDisplay();
    if (!display) GTEST_SKIP() << "not on an X server (run under scripts/desktop-run)";
    QtPlatform platform;
    const QKeyEvent plainA(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    for (const bool locked : {true, false, true, false}) {
        LockCaps(display, locked);
        EXPECT_EQ(platform.CapsLockOn(), locked) << "Caps Lock " << locked;
    }
    // A letter typed before cannot mislead it either.
    LockCaps(display, true);
    platform.NoteKey(plainA);
    EXPECT_TRUE(platform.CapsLockOn());
    LockCaps(display, false);
}

}  // namespace
}  // namespace desktop
