// Notification cards: a one-line message that slides down from the top edge, holds, and slides back up.
#pragma once

#include <string_view>

// Asks for a card with TEXT; returns at once and the handler shows it. While a card is running the new
// text replaces NTEXT but not the card on screen, and is never shown.
void SHOWNOTIFICATION(std::string_view TEXT);
// The notification handler, every 0.013 s for the whole run: 201 ticks per card (39 sliding in, 120
// holding, 40 sliding out). It places the card for the next presented frame and never presents itself.
void NOTIFY();
