#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class COptionsDialogController;
class QWidget;

// Opens the options dialog whenever anyone asks the page registry for it,
// one window at a time; or opens the configured options link instead.
class COptionsDialog : public QObject
{
    Q_OBJECT

public:
    explicit COptionsDialog(QObject* parent = nullptr);
    ~COptionsDialog() override;

    COptionsDialogController* GetController() const;

public slots:
    void slot_ShowOptionsDialog(QWidget* parent);

private:
    QPointer<COptionsDialogController> m_pController;
};
