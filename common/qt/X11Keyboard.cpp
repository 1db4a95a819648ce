// The Caps Lock state of the X server's keyboard, for a window on X11.
#include "X11Keyboard.h"

#include <QGuiApplication>

#if defined(TAVREL_WITH_X11)
#include <X11/XKBlib.h>  // after Qt's headers: Xlib defines words Qt uses as names
#endif

namespace desktop {

std::optional<bool> X11CapsLock() {
#if defined(TAVREL_WITH_X11)
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                              : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return std::nullopt;
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return std::nullopt;
    return (state.locked_mods & LockMask) != 0;
#else
    return std::nullopt;
#endif
}

}  // namespace desktop
