/*
 * Ties a print job to a C++ scope: the destructor runs on every exit from it, exceptions included,
 * so the printer passed in must outlive the object.
 */
#include "boleto/issuing/U_Impressao_Matricial.h"

#include "platform/base/Text.h"
#include "platform/report/RDprint.h"

namespace vorna {

TTrabalhoMatricial::TTrabalhoMatricial(TRDprint& impressora) : impressora_(impressora) { impressora_.Abrir(); }

// After Fechar there is no open job and Descartar does nothing.
TTrabalhoMatricial::~TTrabalhoMatricial() { impressora_.Descartar(); }

bool TTrabalhoMatricial::Setup() { return impressora_.Setup(); }

void TTrabalhoMatricial::Fechar() { impressora_.Fechar(); }

void ImprimeTexto(TRDprint& impressora, int linha, int coluna, const std::string& texto, unsigned fontes) {
    if (Trim(texto).empty()) return;
    // The font flags combine by OR, so negrito | comp12 reaches ImpF as one value.
    if (fontes == normal) impressora.Imp(linha, coluna, texto);
    else impressora.ImpF(linha, coluna, texto, fontes);
}

}  // namespace vorna
