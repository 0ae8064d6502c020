# Aligned binary sites with '?' and '-' for the Motif PCA and MCA road
# (bench/motif_pca_road.sh): N sequences of L characters, each 0 or 1 with
# probability 0.45 and ? or - with 0.05, from a fixed seed. Five sequences
# of 500 give about 1,150 0/1 columns. With a fifth argument, the letters
# of that alphabet with equal probability instead (ACGT: 100 DNA sequences
# of 5,000 sites give about 18,000 columns).
#   /usr/bin/python3 motif_pca_data.py N L SEED OUT.fas [ALPHABET]
import random
import sys

n, length, seed, out = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
alphabet = sys.argv[5] if len(sys.argv) > 5 else None
random.seed(seed)
with open(out, "w") as f:
    for i in range(n):
        if alphabet:
            s = "".join(random.choices(alphabet, k=length))
        else:
            s = "".join(random.choices("01?-", weights=[45, 45, 5, 5], k=length))
        f.write(f">s{i + 1}\n{s}\n")
