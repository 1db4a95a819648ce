#include "QtEditorFixture.h"

#include <QApplication>
#include <QTimer>

#include "QtCp1252.h"

namespace tavrel::test {

QtEditorFixture::~QtEditorFixture() {
    timers_.clear();
    // Whatever a test left open goes without further questions.
    if (window) platform.script.answers.assign(4, Answer::NO);
    window.reset();
}

std::string QtEditorFixture::Ini(const std::string& key) const {
    return ReadProfileString(Ini(), "Options", key, "<missing>");
}

std::string QtEditorFixture::Table(const std::string& name, const std::string& bytes) const {
    const std::string path = Folder() + name;
    WriteFile(path, bytes);
    return path;
}

QtEditorWindow& QtEditorFixture::Open(const std::string& commandLine) {
    if (window) platform.script.answers.assign(4, Answer::NO);
    window.reset();
    platform.script.answers.clear();
    window = std::make_unique<QtEditorWindow>(platform,
                                              EditorSetup{Folder(), Ini(), commandLine, "Tavrel"});
    window->Editor().Start();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    window->Grid().setFocus();
    return *window;
}

bool QtEditorFixture::CloseBox() {
    const bool closed = window->close();
    QCoreApplication::processEvents();
    return closed;
}

void QtEditorFixture::GridKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&window->Grid(), key, modifiers);
}

void QtEditorFixture::EditorKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&window->CellBox(), key, modifiers);
}

void QtEditorFixture::ClickCell(int row, int column, Qt::KeyboardModifiers modifiers) {
    QtGridView& grid = window->Grid();
    const QRect cell = grid.CellRect(row, column);
    ASSERT_FALSE(cell.isNull()) << row << "," << column;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, cell.center());
}

std::string QtEditorFixture::EditorText() {
    return desktop::ToCp1252(window->CellBox().text());
}

std::string QtEditorFixture::Cell(int row, int column) const {
    return std::string(window->Editor().Table().Cell(row, column));
}

void QtEditorFixture::OnNextDialog(std::function<void(QDialog&)> act) {
    timers_.push_back(std::make_unique<QTimer>());
    QTimer* timer = timers_.back().get();
    // Polls every 5 ms, from inside the dialog's own event loop, for a visible modal dialog; the
    // timer stops before `act` so it acts only once, and a dialog that `act` leaves open is
    // rejected so the modal call returns and the test can go on.
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        dialogs.push_back(dialog->windowTitle());
        act(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the test left the dialog open: "
                          << dialog->windowTitle().toStdString();
            dialog->reject();
        }
    });
    timer->start();
}

}  // namespace tavrel::test
