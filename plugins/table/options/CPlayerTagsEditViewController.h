#pragma once

#include "CTableOptionsView.h"

#include <QIcon>

// The player tags page's form: a colour button and a name field for each of
// the ten tags, and the button that restores the defaults.
class CPlayerTagsEditViewController : public CTableOptionsView
{
    Q_OBJECT

public:
    static constexpr int MaxNameLength = 30;

    explicit CPlayerTagsEditViewController(QObject* parent);
    ~CPlayerTagsEditViewController() override;

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_SetPushButtonIcon(QString identifier, QIcon icon);

protected:
    void SetWidget(QWidget* form) override;
};
