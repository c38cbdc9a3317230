/*
 * Hands the parent to the base model and adds nothing else.
 */
#include "CLobbyModel.h"

CLobbyModel::CLobbyModel(QObject* parent) : CLobbyDataModel(parent) {}

CLobbyModel::~CLobbyModel() = default;
