#pragma once

#include "CLobbyDataModel.h"

// The second-generation lobby's logo; the lobby data controller keeps its
// source on the general theme's brand logo.
class CLobbyModel : public CLobbyDataModel
{
    Q_OBJECT

public:
    explicit CLobbyModel(QObject* parent = nullptr);
    ~CLobbyModel() override;
};
