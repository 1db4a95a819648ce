/*
 * Finds a dialog's DIALOGEX template in the running program's own resources and walks it field by
 * field with a bounds-checked reader. It keeps the header's style, size, title and font, and each
 * item's style, place, id, class and text. Reader's failure flag stays set once any read runs past
 * the resource, so a template cut short anywhere yields no result.
 */
#include "DialogTemplate.h"

#include <cstring>
#include <cwctype>

#include "WinApi.h"

namespace desktop::testing {
namespace {

// Reads the template's words in order, each read kept inside the resource.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Ok() const { return ok_; }
    template <typename T>
    T Get() {
        T value{};
        // Past the end: a zero value and a failed reader; ok_ is never set back, so one overrun
        // fails the whole read.
        if (at_ + sizeof(T) > size_) {
            ok_ = false;
            return value;
        }
        std::memcpy(&value, data_ + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    std::wstring Text() {
        std::wstring text;
        // Stops at the NUL, or when the data runs out.
        for (wchar_t c = Get<std::uint16_t>(); ok_ && c != 0; c = Get<std::uint16_t>())
            text += c;
        return text;
    }
    // A name or an ordinal (0xFFFF and its number, given as "#number"); none is empty.
    std::wstring NameOrOrdinal() {
        const std::uint16_t first = Get<std::uint16_t>();
        if (first == 0) return {};
        if (first == 0xFFFF) return L"#" + std::to_wstring(Get<std::uint16_t>());
        // Neither case: step back so that Text reads the name from its first character.
        at_ -= sizeof(std::uint16_t);
        return Text();
    }
    // Rounds up to a multiple: at 22 with bytes 4, (22 + 3) / 4 * 4 gives 24.
    void AlignTo(std::size_t bytes) { at_ = (at_ + bytes - 1) / bytes * bytes; }
    void Skip(std::size_t bytes) { at_ += bytes; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// The class in capitals, as the resource compiler writes a name: the predefined ones by name.
std::wstring ClassName(const std::wstring& name) {
    static const wchar_t* const kPredefined[] = {L"BUTTON",  L"EDIT",      L"STATIC",
                                                 L"LISTBOX", L"SCROLLBAR", L"COMBOBOX"};
    for (int i = 0; i < 6; ++i) {
        // Ordinals 0x80 to 0x85 are the predefined classes, so "#128" becomes "BUTTON".
        if (name == L"#" + std::to_wstring(0x80 + i)) return kPredefined[i];
    }
    std::wstring upper = name;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(towupper(c));
    return upper;
}

DialogItem ReadItem(Reader& in) {
    DialogItem item;
    // Each item starts on a 4-byte boundary; the previous item's skipped creation data may leave
    // the position unaligned.
    in.AlignTo(4);
    in.Get<std::uint32_t>();  // help id
    in.Get<std::uint32_t>();  // extended style
    item.style = in.Get<std::uint32_t>();
    item.x = in.Get<std::int16_t>();
    item.y = in.Get<std::int16_t>();
    item.width = in.Get<std::int16_t>();
    item.height = in.Get<std::int16_t>();
    item.id = static_cast<std::int32_t>(in.Get<std::uint32_t>());
    item.windowClass = ClassName(in.NameOrOrdinal());
    item.text = in.NameOrOrdinal();
    // The word gives the byte count of the data to step over.
    in.Skip(in.Get<std::uint16_t>());  // creation data
    return item;
}

}  // namespace

// The first item with that id, or null; the pointer is valid while the template's items are
// neither changed nor destroyed.
const DialogItem* DialogTemplate::Item(int id) const {
    for (const DialogItem& item : items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

std::optional<DialogTemplate> LoadDialogTemplate(int id) {
    const HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));  // RT_DIALOG
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    Reader in(static_cast<const std::uint8_t*>(data), SizeofResource(module, found));
    DialogTemplate dialog;
    // Version 1 followed by 0xFFFF marks the extended template; a cut-off header reads zeros and
    // fails here too.
    if (in.Get<std::uint16_t>() != 1 || in.Get<std::uint16_t>() != 0xFFFF) return std::nullopt;
    in.Get<std::uint32_t>();  // help id
    in.Get<std::uint32_t>();  // extended style
    dialog.style = in.Get<std::uint32_t>();
    const int count = in.Get<std::uint16_t>();
    // The dialog's x and y, not kept.
    in.Get<std::int16_t>();
    in.Get<std::int16_t>();
    dialog.width = in.Get<std::int16_t>();
    dialog.height = in.Get<std::int16_t>();
    in.NameOrOrdinal();  // menu
    in.NameOrOrdinal();  // window class
    dialog.title = in.Text();
    // The font block is present only when the style asks for a font.
    if (dialog.style & (DS_SETFONT | DS_SHELLFONT)) {
        dialog.pointSize = in.Get<std::uint16_t>();
        in.Get<std::uint16_t>();  // weight
        in.Get<std::uint8_t>();   // italic
        in.Get<std::uint8_t>();   // character set
        dialog.font = in.Text();
    }
    for (int i = 0; i < count && in.Ok(); ++i)
        dialog.items.push_back(ReadItem(in));
    if (!in.Ok()) return std::nullopt;
    return dialog;
}

std::string LoadManifest() {
    const HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    // The size comes from SizeofResource, as the data need not end with a NUL.
    return data ? std::string(data, SizeofResource(module, found)) : std::string();
}

}  // namespace desktop::testing
