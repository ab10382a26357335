// The homologation check of the demo: a title's boleto is filled through the boleto service form
// and checked as the batch generation checks it, under a scripted user who confirms every box;
// when the check leaves divergences, their report goes to a PDF file. No host entry point reaches
// the check yet.
#pragma once
#include <string>

namespace vorna {

// Checks the title's boleto settings; with divergences left, writes
// `outFolder`/divergencias-homologacao.pdf from the report's preview. Returns the number of
// divergence rows.
int HomologacaoBoletoDemo(const std::string& outFolder, int titulo);

}  // namespace vorna
