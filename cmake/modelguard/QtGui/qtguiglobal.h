// Found before Qt's own header of this name when the model library is built: every Qt Gui
// and Qt Widgets header includes it first, so that a model file reaching for one fails here.
#error "src/model builds on Qt Core alone: no Qt Gui or Qt Widgets header there"
