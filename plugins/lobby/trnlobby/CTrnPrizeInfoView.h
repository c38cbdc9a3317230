#pragma once

#include "CUiViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

class CTableView;

// The prize structure dialog's form: players, prize pool, rebuys and
// add-ons, the list of prizes in the container W_TournamentPrizes, and the
// close button.
class CTrnPrizeInfoView : public CUiViewController
{
    Q_OBJECT

public:
    CTrnPrizeInfoView(QObject* parent, QWidget* parentWidget);
    ~CTrnPrizeInfoView() override;

    void Init();
    // The bound widget of that name ("TV_Prizes" too); null when missing.
    QWidget* Widget(const QString& name) const;
    CTableView* PrizesView() const;

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_SetListViewModel(const QString& identifier, CListModel* model) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    QList<QPointer<QWidget>> m_lstWidgets;
    QPointer<QWidget> m_pPrizesHost;
    QPointer<CTableView> m_pPrizesView;
};
