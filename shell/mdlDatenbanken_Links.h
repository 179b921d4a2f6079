#pragma once

// The links of the navigation panel, made once at start from the database (part of the module
// mdlDatenbanken; the order procedures live in order/mdlDatenbanken.h).
namespace mdlDatenbanken {

// One station link per row of Stationen, in table order, shown.
void StationenLaden();
// One administration link per row of Verwaltung in ID order, hidden until the second code.
void VerwaltungLaden();

} // namespace mdlDatenbanken
