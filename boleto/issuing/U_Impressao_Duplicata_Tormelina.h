// The duplicatas of the customer firm Tormelina on their pre-printed form, one dot-matrix job
// each: the open titles of key list 2 with the client's (or its rural property's) address, the
// amount in words, the title's notes and the late-payment conditions asked once per screen. A
// title goes from generated to issued only when its print dialog was confirmed and its job went
// to the printer; an error at a title sends no job of it and marks nothing of it (the titles
// before it stay printed and issued, the ones after it are not reached).
#pragma once
#include <string>

namespace vorna {

class TF_Nota_Faturada;

// The address of the host's variable F_Nota_Faturada.
void ImpressaoDuplicataTormelina(TF_Nota_Faturada** formulario);

// The digits of the text as a number of 14 (11) digits, zeros on the left, written as
// 00.000.000/0000-00 (000.000.000-00); the variable receives the formatted text too. A text
// without digits comes back as it is.
std::string FormataCNPJ(std::string& texto);
std::string FormataCPF(std::string& texto);

}  // namespace vorna
