#pragma once

#include "CUiViewController.h"

#include <QList>
#include <QPointer>

#include "CWebView.h"

// The classic lobby's beam panel: the beam's information page in a web
// view, its name, limit and game, blinds or stakes, players and seats, and
// the join button.
class CBeamWidgetViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CBeamWidgetViewController(QObject* parent, QWidget* host = nullptr);
    ~CBeamWidgetViewController() override;

    QWidget* Widget(const QString& name) const;
    CWebView* GetWebView() const { return m_pWebView; }

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    QList<QPointer<QWidget>> m_lstWidgets;
    QPointer<CWebView> m_pWebView;
};
