// What the pre-printed boleto and duplicata prints share on the dot-matrix printer: a job that an
// error discards on its way out, so that no half-composed job is left open or sent, and the
// printing of one text at a line and a column in its fonts.
#pragma once
#include <string>

namespace vorna {

class TRDprint;

// Opens a job on the printer; the job is discarded when it was not closed by Fechar.
class TTrabalhoMatricial {
public:
    explicit TTrabalhoMatricial(TRDprint& impressora);
    ~TTrabalhoMatricial();
    TTrabalhoMatricial(const TTrabalhoMatricial&) = delete;
    TTrabalhoMatricial& operator=(const TTrabalhoMatricial&) = delete;
    // The print dialog; true when the user confirmed.
    bool Setup();
    // Closes the job: sent to the printer unless the dialog was cancelled.
    void Fechar();

private:
    TRDprint& impressora_;
};

// The text at the line and column, plain or in the fonts given. A text of blanks leaves the page
// as it is, so none is sent (not even past the last column).
void ImprimeTexto(TRDprint& impressora, int linha, int coluna, const std::string& texto, unsigned fontes = 0);

}  // namespace vorna
