/*
 * Copies slots rather than swapping pointers, so bodies sharing View see the restore.
 */
#include "telo.h"

void Telo::SaveView()
{
    if (!View)
        return;
    if (!Saved)
        Saved = std::make_shared<Spisok>(View->Capacity());
    Saved->CopySlots(*View);
}

void Telo::RestoreView()
{
    if (Saved && View)
        View->CopySlots(*Saved);
}
