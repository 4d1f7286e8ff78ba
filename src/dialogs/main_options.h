#pragma once

#include "platform/tdialog.h"

class QListWidget;

// The add-figure dialog: the six kinds in a list; Selection is the chosen kind or -1.
class MainOptions : public TDialog {
    Q_OBJECT

public:
    explicit MainOptions(QWidget *parent);

    QListWidget *FigureList = nullptr;
    int Selection = -1;

protected:
    void SetupWindow() override;
    void Command(int id) override;
    void CmAdd();
    void CmCancel() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
