// The About box: the program's name and version and the grid's navigation keys.
#pragma once

#include <QDialog>

namespace tavrel {

class QtAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit QtAboutBox(QWidget* parent = nullptr);
};

}  // namespace tavrel
