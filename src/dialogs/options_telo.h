#pragma once

#include "body/figue.h"
#include "platform/tdialog.h"

#include <array>

class QLabel;
class QLineEdit;

// The body options: one figure's speeds, spin, colour and size request, edited in place on OK;
// "Удалить" only asks for the deletion, which the caller carries out.
class OptionsTelo : public TDialog {
    Q_OBJECT

public:
    OptionsTelo(QWidget *parent, Figue *figure);

    std::array<QLineEdit *, 3> SpeedEdit{};
    std::array<QLineEdit *, 3> SpinEdit{};
    std::array<QLineEdit *, 3> ColourEdit{};
    QLineEdit *SizeEdit = nullptr;
    std::array<QLabel *, 3> CentreText{};
    Figue *Figure = nullptr; // not owned
    int DeleteRequested = 0;

protected:
    void SetupWindow() override;
    void Command(int id) override;
    void CmOk() override;
    void CmDelete();
};
