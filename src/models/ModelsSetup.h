#pragma once
// Plugs the models layer into start-up: the making of the edition object and
// the creation and release of TQeltVar in the start-up and shut-down order.
void RegisterModelsLayer();
