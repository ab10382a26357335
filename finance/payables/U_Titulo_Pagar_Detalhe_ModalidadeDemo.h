// The payment modality demo: the first modality row of a demo title entered the way a user enters
// it (the payable detail's "Ad&iciona", the paying bank typed into the editor, "Grava", under a
// scripted user), and the stored row written to a text file; then a boleto's bar code and a
// utility bill's bar code entered on two more titles. No host entry point opens the payable
// screens yet.
#pragma once
#include <string>

namespace vorna {

// Enters the row for title `titulo` and writes `pastaSaida`/modalidades.txt (the row's columns,
// "COLUNA=valor" one per line); returns that file's path.
std::string ModalidadeDemo(const std::string& pastaSaida, double titulo);

// A Banco do Brasil row of `tituloBoleto` settling an Itaú boleto read from its bar code, and a
// Bradesco CNAB 240 row of `tituloConta` paying a utility bill by its bar code, both saved; writes
// `pastaSaida`/modalidades-codbar.txt (the parsed columns of both rows) and returns its path.
std::string ModalidadeCodBarDemo(const std::string& pastaSaida, double tituloBoleto, double tituloConta);

}  // namespace vorna
