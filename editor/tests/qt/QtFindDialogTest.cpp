// The Find dialog on Qt: the history the core hands it, the text as typed, its OK that asks the
// core (which may refuse and keep it open), Enter as its default button, and its message loop
// run from the window's Find.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include "QtEditorFixture.h"
#include "QtFindDialog.h"

namespace tavrel::test {
namespace {

class QtFindDialogTest : public QtEditorFixture {
protected:
    void SetUp() override {
        Open(Table("t.csv", "A,B,\r\nolder,x,\r\nold,y,\r\n"));
        window->resize(900, 600);
    }
    void History(const std::vector<std::string>& entries) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            WriteProfileString(Ini(), "Options", "find" + std::to_string(i), entries[i]);
    }
    static QPushButton* Button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
        auto* box = dialog.findChild<QDialogButtonBox*>();
        return box ? box->button(which) : nullptr;
    }
};

TEST_F(QtFindDialogTest, TheDialogOffersTheHistoryAndRefusesAnEmptyText) {
    History({"", "older", "oldest"});  // an empty find0 leaves the text field empty
    OnNextDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Find");
        auto& find = dynamic_cast<QtFindDialog&>(dialog);
        EXPECT_EQ(find.Combo().count(), 2);
        EXPECT_EQ(find.Combo().itemText(0), "older");
        EXPECT_EQ(find.Combo().itemText(1), "oldest");
        EXPECT_EQ(find.Combo().currentText(), "");
        EXPECT_TRUE(find.Combo().isEditable());
        ASSERT_NE(Button(dialog, QDialogButtonBox::Ok), nullptr);
        EXPECT_TRUE(Button(dialog, QDialogButtonBox::Ok)->isDefault());
        Button(dialog, QDialogButtonBox::Ok)->click();  // empty: refused, the dialog stays
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), 0);
        Button(dialog, QDialogButtonBox::Cancel)->click();
    });
    Core().OnCommand(ID_FIND);
    EXPECT_EQ(dialogs, std::vector<QString>{"Find"});
    EXPECT_EQ(platform.script.MessageTexts(),
              std::vector<std::string>{"You need to type in or select a string."});
    EXPECT_EQ(Ini("find0"), "");
    EXPECT_EQ(Ini("find1"), "older");
    EXPECT_EQ(Core().SearchText(), "");
    EXPECT_FALSE(Core().EditOpen());
}

// The first entry is offered selected, so typing replaces it; Enter is OK; the text is searched
// for as typed, neither completed from the history nor swapped for an entry of another case.
TEST_F(QtFindDialogTest, EnterFindsTheTextAsTypedAndPutsItFirstInTheHistory) {
    History({"older", "Ol"});
    OnNextDialog([](QDialog& dialog) {
        auto& find = dynamic_cast<QtFindDialog&>(dialog);
        EXPECT_EQ(find.Combo().currentText(), "older");
        EXPECT_EQ(find.Combo().lineEdit()->selectedText(), "older");
        QTest::keyClicks(find.Combo().lineEdit(), "ol");
        EXPECT_EQ(find.Combo().currentText(), "ol");
        QTest::keyClick(find.Combo().lineEdit(), Qt::Key_Return);  // the default button
        EXPECT_FALSE(find.isVisible());
        EXPECT_EQ(find.SearchText(), "ol");
    });
    Core().OnCommand(ID_FIND);
    EXPECT_EQ(Core().SearchText(), "ol");
    EXPECT_EQ(Ini("find0"), "ol");
    EXPECT_EQ(Ini("find1"), "older");
    EXPECT_EQ(Ini("find2"), "<missing>") << "\"Ol\" differs in letter case only: it goes";
    ASSERT_TRUE(Core().EditOpen());
    EXPECT_EQ(Core().Edit().editRow, 0);
    EXPECT_EQ(EditorText(), "older");
    window->activateWindow();  // as the window manager does once the dialog has gone
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(Grid().hasFocus()) << "the focus is back in the grid, not in the cell editor";
    EXPECT_TRUE(platform.script.messages.empty());
}

TEST_F(QtFindDialogTest, EightBitTextGoesThroughTheDialogAsTheTableHoldsIt) {
    Open(Table("e.csv", "N,\r\nx,\r\nl'\xe9t\xe9,\r\n"));
    OnNextDialog([](QDialog& dialog) {
        auto& find = dynamic_cast<QtFindDialog&>(dialog);
        find.Combo().setEditText(QString::fromUtf8("\u00c9T\u00c9"));
        find.Confirm();
    });
    Core().OnCommand(ID_FIND);
    EXPECT_EQ(Core().SearchText(), "\xc9T\xc9");
    EXPECT_EQ(Ini("find0"), "\xc9T\xc9");
    ASSERT_TRUE(Core().EditOpen());
    EXPECT_EQ(Core().Edit().editRow, 1);
    EXPECT_EQ(Box().text(), QString::fromUtf8("l'\u00e9t\u00e9"));
}

// The dialog on its own: its OK asks the request's check, and closes only when it says yes.
TEST(QtFindDialogOnItsOwnTest, OkClosesOnlyWhenTheCheckSaysYes) {
    std::vector<std::string> asked;
    FindDialogRequest request;
    request.entries = {"\xe9t\xe9", "two"};
    request.text = "\xe9t\xe9";
    request.confirm = [&asked](const std::string& text) {
        asked.push_back(text);
        return text != "no";
    };
    QtFindDialog dialog(request);
    EXPECT_EQ(dialog.Combo().itemText(0), QString::fromUtf8("\u00e9t\u00e9"));
    EXPECT_EQ(dialog.Combo().currentText(), QString::fromUtf8("\u00e9t\u00e9"));
    EXPECT_EQ(dialog.Combo().completer(), nullptr);
    EXPECT_EQ(dialog.Combo().insertPolicy(), QComboBox::NoInsert);
    dialog.show();
    dialog.Combo().setEditText("no");
    dialog.Confirm();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.SearchText(), "");
    dialog.Combo().setEditText("yes");
    dialog.Confirm();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SearchText(), "yes");
    EXPECT_EQ(asked, (std::vector<std::string>{"no", "yes"}));
}

}  // namespace
}  // namespace tavrel::test
