#!/bin/sh
# Programa externo de demostración para un paso "p" del curso.
#
# Recibe un argumento: los números de alumno, curso y ejercicio, de cinco cifras
# cada uno, seguidos del argumento del paso, que aquí es el puntaje que se
# informa (de 0 a 100; 100 si falta). Deja en la carpeta de trabajo del alumno
# (QuivoDorveta7/Temp bajo $UserProfile, o bajo ${XDG_DATA_HOME:-$HOME/.local/share}
# sin esa variable) el archivo de resultado "R" + las 15 cifras + ".txt" con una
# línea "puntaje;valor real;unidad".
set -eu

argumento=${1-}
d='[0-9]'
cifras="$d$d$d$d$d$d$d$d$d$d$d$d$d$d$d"
case $argumento in
    $cifras*) ;;
    *) echo "practica.sh: el argumento debe empezar con 15 cifras" >&2; exit 2 ;;
esac
# $cifras es un patrón: quita las 15 cifras del principio.
# shellcheck disable=SC2295
resto=${argumento#$cifras}
numeros=${argumento%"$resto"}

case $resto in
    '') resto=100 ;;
    *[!0-9.]* | *.*.* | .) echo "practica.sh: el puntaje \"$resto\" no es un número" >&2; exit 2 ;;
esac
puntaje=$(awk -v p="$resto" 'BEGIN { if (p + 0 > 100) p = 100; printf "%.2f", p }')

if [ -n "${UserProfile-}" ]; then
    base=$UserProfile
else
    base=${XDG_DATA_HOME:-$HOME/.local/share}
fi
trabajo="$base/QuivoDorveta7/Temp"
mkdir -p "$trabajo"

# Se escribe aparte y se mueve, para que el curso nunca lea un resultado a medias.
temporal="$trabajo/.R$numeros.$$"
printf '%s;%s;%s' "$puntaje" "$puntaje" "puntos" > "$temporal"
mv -f "$temporal" "$trabajo/R$numeros.txt"
