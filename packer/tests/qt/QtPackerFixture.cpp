/*
 * Implements the fixture's helpers. Open builds a new QtPackerWindow over the scratch tree, using
 * the scripted platform and the FaultyFiles, and shows it. Scenario writes a folder's files under
 * the scenarios folder. Items, Select and Status read back what the shown window holds, or click
 * it.
 */
#include "QtPackerFixture.h"

#include <QPlainTextEdit>
#include <filesystem>

namespace brisko::test {

QtPackerFixture::~QtPackerFixture() {
    // Ends the window in the destructor body, before any member is destroyed, including the
    // platform and files the window was built with.
    window.reset();
}

void QtPackerFixture::Scenario(const std::string& folder, const Tree& tree) const {
    // The scenarios folder and the scenario's own folder are made before MakeTree writes into
    // them.
    std::filesystem::create_directories(HostPath(InScenarios(folder)));
    MakeTree(InScenarios(folder), tree);
}

QtPackerWindow& QtPackerFixture::Open() {
    std::filesystem::create_directories(HostPath(Scenarios()));
    // A second Open in one test first drops the earlier window, so only one window exists at a
    // time.
    window.reset();
    window = std::make_unique<QtPackerWindow>(platform, PackerSetup{Root(), Scenarios(), "Brisko"},
                                              files);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *window;
}

std::vector<std::string> QtPackerFixture::Items(const QListWidget& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i)
        texts.push_back(list.item(i)->text().toStdString());
    return texts;
}

void QtPackerFixture::Select(QListWidget& list, const std::string& text) {
    const QList<QListWidgetItem*> found =
        list.findItems(QString::fromStdString(text), Qt::MatchExactly);
    // Exactly one item must match, so two items with the same text fail the test rather than one
    // being picked.
    ASSERT_EQ(found.size(), 1) << text;
    list.scrollToItem(found.first());
    // A real mouse click at the item's centre, after the item is scrolled into view, so the
    // selection goes through the list's own handling.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(found.first()).center());
    ASSERT_TRUE(found.first()->isSelected()) << text;
}

std::string QtPackerFixture::Status() const {
    return window->StatusBox()->toPlainText().toStdString();
}

}  // namespace brisko::test
