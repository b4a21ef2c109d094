// Page trees that hold themselves. Files are found whose page tree lists one of its own nodes
// again, below itself (a loop) or twice; other readers walk past the repeat and read the pages
// there are. This does the same to a document before its pages are read: a node met a second
// time is dropped from the kids that list it again, and the page counts above are set to the
// pages that remain.
#pragma once

#include <qpdf/QPDF.hh>

// True when the tree had to be changed.
bool RepairPageTree(QPDF& pdf);
