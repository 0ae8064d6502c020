# Iss.c by two-way Lagrange interpolation of the published tables, written
# independently of the program:  python3 crit_values.py > crit_expected.txt
import math
otu=[4,8,16,32]
lens=[500,1500,2500,3500,4500,5500,50000,100000,5000000,10000000]
a={'sym':[1.112294402,0.604898549,0.367432721,0.224672899],'asym':[0.995785793,0.507540788,0.268369589,0.137910302]}
raw={'sym':[[3.5,4.5,4.9,5.05,5.09,5.14,5.45,5.52,5.62,5.65],[5.0,7.0,8.1,8.7,9.0,9.1,9.8,9.91,10.15,10.2],
 [7.0,10.4,12.0,12.9,13.3,13.7,14.7,14.88,15.05,15.1],[10.5,15.3,17.7,18.7,19.0,19.2,20.0,20.2,20.5,20.6]],
 'asym':[[3.2,4.1,4.7,5.1,5.3,5.4,5.88,5.95,6.01,6.025],[3.5,4.8,5.6,6.1,6.4,6.5,7.0,7.09,7.18,7.21],
 [3.9,5.8,6.8,7.4,7.8,7.95,8.8,8.91,9.05,9.1],[4.4,7.0,8.3,8.9,9.3,9.5,10.8,11.0,11.3,11.4]]}
X=[math.log(math.log(L)) for L in lens]
def window(xs,x):
    n=len(xs)
    if x<=xs[0]: return list(range(0,min(4,n)))
    if x>=xs[-1]: return list(range(max(0,n-4),n))
    lo=max(i for i in range(n) if xs[i]<=x)
    return list(range(max(0,lo-3),min(n,lo+5)))
def lag(xs,ys,idx,x):
    s=0
    for i in idx:
        w=1
        for j in idx:
            if j!=i: w*=(x-xs[j])/(xs[i]-xs[j])
        s+=w*ys[i]
    return s
def crit(shape,n,L):
    y=math.log(math.log(L))
    T=[[a[shape][r]*v/(a[shape][r]*v+1) for v in raw[shape][r]] for r in range(4)]
    rows=[lag(X,T[r],window(X,y),y) for r in range(4)]
    v=lag(otu,rows,window(otu,n),n)
    return v if n in otu else v*0.99
for n,L in [(4,500),(32,10000000),(32,500),(4,600),(4,1000),(12,1000),(31,20000),(5,20000000),(16,3000)]:
    print(n,L,"%.10f"%crit('sym',n,L),"%.10f"%crit('asym',n,L))
