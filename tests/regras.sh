# Sourced by the scripts that run every greedy rule's program: le_regras
# <dir> sets the array regras to the programs of the rule table, in its
# order, from the regras.txt that the build writes beside the programs in
# <dir> (lista_regras). Without that list the script ends with a failure,
# so that no loop over the rules runs on none.
le_regras() {
  if [ ! -s "$1/regras.txt" ]; then
    echo "$(basename "$0"): $1/regras.txt não existe: é a lista das regras que a construção escreve" >&2
    exit 1
  fi
  mapfile -t regras < "$1/regras.txt"
}
